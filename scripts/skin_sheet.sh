#!/usr/bin/env bash
# Draws every skin picture onto a contact sheet and screenshots a window of
# sample controls: build/skin/skin_contact_sheet.png, build/skin/skin_demo.png
# (and skin_demo@2x.png), and the dialogs as the program shows them
# (build/skin/dialog_*.png). Usage: scripts/skin_sheet.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build/skin}"
out="$root/build/skin"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target zel_skin_sheet zel_dialog_sheet --parallel 2
QT_QPA_PLATFORM=offscreen "$build/src/ui/zel_skin_sheet" "$out"
QT_QPA_PLATFORM=offscreen "$build/src/ui/zel_dialog_sheet" "$out"
