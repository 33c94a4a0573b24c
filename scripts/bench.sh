#!/usr/bin/env bash
# Builds the benchmarks optimised (no sanitizers) and runs them all, or the
# ones named: scripts/bench.sh bench_core
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
"$root/scripts/setup.sh" --bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
names=("$@")
[[ ${#names[@]} -gt 0 ]] || mapfile -t names < <(find "$build/bench" -maxdepth 1 -type f -perm -u+x -printf '%f\n' | sort)
for b in "${names[@]}"; do
  echo "== $b"
  (cd "$build" && QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/$b")
done
