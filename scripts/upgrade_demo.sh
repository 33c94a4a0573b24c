#!/usr/bin/env bash
# Tries the device firmware upgrade against the device simulator: makes demo
# images (scripts/demo_firmware.sh) in a program folder's System, starts the
# simulator reporting older versions, and opens the upgrade choice.
#   scripts/upgrade_demo.sh               on screen
#   scripts/upgrade_demo.sh --screenshot  offscreen; PNG files of both windows
#                                         during the transfer under the build tree
# BUILD=build/mine picks another build folder (default build/screenshot).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/${BUILD:-build/screenshot}"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target zel100-devsim zel_upgrade_try --parallel 2

out="$build/upgrade-demo"
home="$out/home"
rm -rf "$home"
mkdir -p "$home"
"$root/scripts/demo_firmware.sh" "$home/System" --bin-version 1.02 --frm-version 1.01
sock="$home/zel100-sim.sock"
"$build/sim/zel100-devsim" --socket "$sock" --trace "$out/sim-trace.txt" \
  --bin-version 1.00 --frm-version 1.00 --frm-new-version 1.01 &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -S "$sock" ]] && break; sleep 0.05; done
[[ -S "$sock" ]] || { echo "the simulator did not start" >&2; exit 1; }

export ZEL100_USB_BACKEND=sim ZEL100_SIM_SOCKET="$sock" ZEL100_HOME="$home"
if [[ ${1:-} == --screenshot ]]; then
  QT_QPA_PLATFORM="offscreen:configfile=$root/tests/support/offscreen.json" ASAN_OPTIONS=detect_leaks=0 \
    "$build/src/upgrade/ui/zel_upgrade_try" --screenshot "$out" 2> "$out/trace.txt"
  echo "Written: $out/upgrade_choice.png $out/upgrade_progress_running.png $out/upgrade_progress_done.png"
else
  "$build/src/upgrade/ui/zel_upgrade_try"
fi
