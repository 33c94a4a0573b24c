#!/usr/bin/env bash
# Checks formatting, builds everything (benchmarks too, so they keep
# compiling) with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test. Quick when nothing changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/test"

"$root/scripts/setup.sh"
# Before the long build: a formatting slip fails in seconds.
"$root/scripts/format.sh" --check
# An include from a lower layer to a higher one fails here, in a second.
/usr/bin/python3 "$root/scripts/check_layers.py"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZEL_SANITIZE=ON -DZEL_WERROR=ON -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
