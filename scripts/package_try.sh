#!/usr/bin/env bash
# Runs the installed programs under PREFIX (empty: the system's own) for a
# user whose home is HOME: zel100-devsim --help, then the editor on the
# offscreen platform against the installed simulator until its window is
# up and the program folder exists. Used by scripts/package.sh, on the
# unpacked package and inside the chroot.
set -euo pipefail
prefix=$1
home=$2
bin="$prefix/usr/bin"
mkdir -p "$home"
# Nothing from the caller's environment may leak in. env replaces itself
# by the program, so $! of a background run is the program's own pid.
run=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/.local/share"
  XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen)
mkdir -p -m 0700 "$home/runtime"

echo "-- zel100-devsim --help"
"${run[@]}" "$bin/zel100-devsim" --help | head -n 4

echo "-- ZEL100 offscreen against the installed simulator"
socket="$home/sim.sock"
map="$home/widgets.txt"
sim_pid="" editor_pid=""
cleanup() {
  [[ -n "$editor_pid" ]] && kill "$editor_pid" 2>/dev/null || true
  [[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null || true
}
trap cleanup EXIT
rm -f "$map"
"${run[@]}" "$bin/zel100-devsim" --socket "$socket" --control none >/dev/null 2>&1 &
sim_pid=$!
"${run[@]}" ZEL100_USB_BACKEND=sim ZEL100_SIM_SOCKET="$socket" ZEL100_WIDGET_MAP="$map" \
  "$bin/ZEL100" >"$home/editor.out" 2>&1 &
editor_pid=$!

# The main window is up once it has listed its visible controls (a message
# box instead, e.g. "already running", fails the check); 10 s at most.
user="$home/.local/share/zel100"
up() { grep -q '"window":"FMain"' "$map" 2>/dev/null; }
for _ in $(seq 100); do
  up && [[ -d "$user/System" ]] && break
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$editor_pid" 2>/dev/null || ! up; then
  echo "the editor did not come up:" >&2
  cat "$home/editor.out" >&2
  exit 1
fi
echo "editor running (pid $editor_pid), main window FMain shown with $(grep -o '"objectName"' "$map" | wc -l) visible controls"
echo "program folder $user:"
ls -1 "$user"
for f in Data Down System Setup_ZEL100.INI; do
  [[ -e "$user/$f" ]] || { echo "missing $user/$f" >&2; exit 1; }
done
cleanup
editor_pid="" sim_pid=""
wait
