#!/usr/bin/env bash
# Runs the editor against the simulator on a virtual display with its own
# session bus and accessibility bus, and checks it through AT-SPI alone.
#   run_atspi_check.sh <build folder> <work folder>
set -euo pipefail
build=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${ZEL_ATSPI_INNER:-}" ]]; then
  rm -rf "$work"
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  # Displays from :150 up, apart from the other check that runs one.
  exec env ZEL_ATSPI_INNER=1 xvfb-run -a -n 150 dbus-run-session -- "$0" "$build" "$work"
fi
home="$work/home"
sock="$home/sim.sock"
trace="$work/sim-trace.txt"
: > "$trace"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
"$build/sim/zel100-devsim" --socket "$sock" --state "$home/devsim-state.ini" --control none --trace "$trace" &
pids+=($!)
for _ in $(seq 200); do [[ -S "$sock" ]] && break; sleep 0.05; done
[[ -S "$sock" ]] || { echo "the simulator did not start"; exit 1; }
/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
# Its own runtime folder: one editor per user runs at a time, and the other
# check may have one running.
XDG_RUNTIME_DIR="$work/runtime" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ZEL100_USB_BACKEND=sim ZEL100_SIM_SOCKET="$sock" ZEL100_HOME="$home" \
  ASAN_OPTIONS=detect_leaks=0 "$build/src/ui/ZEL100" > "$work/editor.log" 2>&1 &
pids+=($!)
/usr/bin/python3 "$here/atspi_check.py" "$trace"
