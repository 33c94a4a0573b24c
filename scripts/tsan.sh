#!/usr/bin/env bash
# The port thread, the connection, the window link and the queue under
# ThreadSanitizer: builds them in build/tsan and runs them. Clean means no
# report (a report ends the test program with an error).
# The tests against the simulator process are not among them: the
# ThreadSanitizer runtime stops with an internal check when Qt starts a
# process (QProcess forks through clone()), before any test runs.
#   scripts/tsan.sh [gtest filter]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tsan"
filter=${1:-'*'}
"$root/scripts/setup.sh"
# clang's ThreadSanitizer: GCC 12's misses the condition-variable waits of
# the C++ library (pthread_cond_clockwait) and then reports the queue's own
# locked accesses as races.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_TSAN=ON \
  -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target core_tests link_tests link_window_tests
# ThreadSanitizer needs its address layout; some kernels randomise too much.
run=()
if [[ "$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 0)" -gt 28 ]] && command -v setarch >/dev/null; then
  run=(setarch "$(uname -m)" -R)
fi
status=0
for name in core_tests link_tests link_window_tests; do
  exe=$(find "$build/tests" -type f -name "$name" -perm -u+x | head -n1)
  echo "== $name"
  if ! (cd "$build" && "${run[@]}" "$exe" --gtest_filter="$filter" --gtest_brief=1); then
    status=1
  fi
done
exit $status
