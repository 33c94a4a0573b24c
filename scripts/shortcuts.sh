#!/usr/bin/env bash
# Writes the keyboard shortcut table of README.md from the program's action
# table (src/ui/actions/actiontable.cpp), between its two marks:
#   scripts/shortcuts.sh                 (build folder build/test)
#   BUILD=build/mine scripts/shortcuts.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/${BUILD:-build/test}"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target zel_shortcut_table --parallel 2 >/dev/null
table=$(mktemp "$build/shortcuts.XXXXXX")
trap 'rm -f "$table"' EXIT
"$build/src/ui/zel_shortcut_table" > "$table"
/usr/bin/python3 - "$root/README.md" "$table" <<'PY'
import sys
readme, table = sys.argv[1], sys.argv[2]
begin = "<!-- shortcuts: scripts/shortcuts.sh writes this table -->\n"
end = "<!-- end of shortcuts -->"
text = open(readme, encoding="utf-8").read()
rows = open(table, encoding="utf-8").read()
start, stop = text.find(begin), text.find(end)
if start < 0 or stop < start:
    sys.exit("README.md has no shortcut marks")
new = text[:start + len(begin)] + rows + text[stop:]
if new != text:
    tmp = readme + ".new"
    open(tmp, "w", encoding="utf-8").write(new)
    import os
    os.replace(tmp, readme)
PY
echo "README.md shortcut table is up to date"
