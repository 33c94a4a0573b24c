#!/usr/bin/env bash
# Runs the editor against the simulator with its phone page on, and checks
# the page in Debian's headless chromium as a phone would use it.
#   run_phone_check.sh <build folder> <work folder>
set -euo pipefail
build=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
# The editor shows its window on a virtual display, as on a desk, with the
# buses its ON-LINE key is pressed through (the editor starts OFF-LINE).
if [[ -z "${ZEL_PHONE_INNER:-}" ]]; then
  # Displays from :250 up, apart from the other check that runs one.
  exec env ZEL_PHONE_INNER=1 xvfb-run -a -n 250 dbus-run-session -- "$0" "$build" "$work"
fi
rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
home="$work/home"
sock="$home/sim.sock"
trace="$work/sim-trace.txt"
: > "$trace"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
free_port() { /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
http_port=$(free_port)
devtools_port=$(free_port)
"$build/sim/zel100-devsim" --socket "$sock" --state "$home/devsim-state.ini" --control none --trace "$trace" &
pids+=($!)
for _ in $(seq 200); do [[ -S "$sock" ]] && break; sleep 0.05; done
[[ -S "$sock" ]] || { echo "the simulator did not start"; exit 1; }
/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
# Its own runtime folder: one editor per user runs at a time, and the other
# check may have one running.
XDG_RUNTIME_DIR="$work/runtime" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ZEL100_USB_BACKEND=sim ZEL100_SIM_SOCKET="$sock" ZEL100_HOME="$home" \
  ZEL100_HTTP_PORT="$http_port" ASAN_OPTIONS=detect_leaks=0 "$build/src/ui/ZEL100" > "$work/editor.log" 2>&1 &
pids+=($!)
# The editor writes its token into its settings when the page first comes on.
token=""
for _ in $(seq 200); do
  token=$(grep -h '^TOKEN=' "$home/Setup_ZEL100.INI" 2>/dev/null | cut -d= -f2 | tr -d '\r ' || true)
  [[ -n "$token" ]] && break
  sleep 0.05
done
[[ -n "$token" ]] || { echo "no token was made"; exit 1; }
url="http://127.0.0.1:$http_port/?token=$token"
/usr/bin/python3 "$here/../atspi/press_online.py" "$trace"
chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$work/chromium" \
  --remote-debugging-port="$devtools_port" --window-size=360,740 "$url" > "$work/chromium.log" 2>&1 &
pids+=($!)
/usr/bin/python3 "$here/phone_check.py" "$url" "$devtools_port" "$trace" "$work/phone.png"
