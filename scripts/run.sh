#!/usr/bin/env bash
# Builds the editor and the device simulator, starts the simulator on a
# private socket and opens the editor against it. The simulator stops when
# the editor closes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/run"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"

home="$build/home"
mkdir -p "$home"
export ZEL100_USB_BACKEND=sim
export ZEL100_SIM_SOCKET="$home/zel100-sim.sock"

sim_pid=""
cleanup() { [[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [[ -x "$build/sim/zel100-devsim" ]]; then
  "$build/sim/zel100-devsim" --socket "$ZEL100_SIM_SOCKET" --state "$home/devsim-state.ini" &
  sim_pid=$!
fi

if [[ -x "$build/src/ui/ZEL100" ]]; then
  ZEL100_HOME="$home" "$build/src/ui/ZEL100" "$@"
elif [[ -n "$sim_pid" ]]; then
  echo "The editor is not built yet; the device simulator listens on $ZEL100_SIM_SOCKET (Ctrl+C ends it)."
  wait "$sim_pid"
else
  echo "Built: $(cd "$build" && find . -maxdepth 3 -type f -perm -u+x -name 'zel*' | tr '\n' ' ')"
fi
