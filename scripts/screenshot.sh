#!/usr/bin/env bash
# Renders the main window on the offscreen platform before and after ON-LINE
# against the device simulator, into PNG files under the build tree:
#   scripts/screenshot.sh            (build folder build/screenshot)
#   BUILD=build/mine scripts/screenshot.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/${BUILD:-build/screenshot}"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target zel100-devsim zel_main_screenshot --parallel 2

out="$build/screenshots"
home="$out/home"
mkdir -p "$home"
sock="$home/zel100-sim.sock"
"$build/sim/zel100-devsim" --socket "$sock" --state "$home/devsim-state.ini" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -S "$sock" ]] && break; sleep 0.05; done

QT_QPA_PLATFORM="offscreen:configfile=$root/tests/support/offscreen.json" \
ZEL100_USB_BACKEND=sim ZEL100_SIM_SOCKET="$sock" ZEL100_HOME="$home" \
ASAN_OPTIONS=detect_leaks=0 \
  "$build/src/ui/zel_main_screenshot" "$out" > "$out/trace.txt"
echo "Written: $(cd "$out" && ls *.png | tr '\n' ' ')in $out (trace: $out/trace.txt)"
