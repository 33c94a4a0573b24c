#!/usr/bin/env bash
# Prints value scales or pixel tables as plain tables, to read against the
# published rows. Output goes to stdout; nothing is written into the tree.
#   scripts/print_scale.sh              list the names
#   scripts/print_scale.sh Vol Hpf_Txt  those scales (scale or column name)
#   scripts/print_scale.sh all          every scale
#   scripts/print_scale.sh pixel        every fader pixel table
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${ZEL_REPORT_BUILD:-$root/build/report}"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target zel-scale-report >/dev/null
exec "$build/src/controls/zel-scale-report" "$@"
