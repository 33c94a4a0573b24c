#!/usr/bin/env bash
# Puts the OSC address table printed by zel100-osc-table into docs/remote.md,
# between its two table markers.
# Usage: scripts/update_osc_table.sh [build dir]   (default: build/test)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/test"}
ninja -C "$build" zel100-osc-table >/dev/null
table=$("$build/src/remote/zel100-osc-table")
/usr/bin/python3 - "$root/docs/remote.md" "$table" <<'PY'
import sys
path, table = sys.argv[1], sys.argv[2]
begin, end = "<!-- osc-table begin -->", "<!-- osc-table end -->"
text = open(path, encoding="utf-8").read()
head, rest = text.split(begin, 1)
_, tail = rest.split(end, 1)
tmp = path + ".tmp"
with open(tmp, "w", encoding="utf-8") as f:
    f.write(head + begin + "\n" + table.rstrip("\n") + "\n" + end + tail)
import os
os.replace(tmp, path)
PY
