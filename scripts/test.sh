#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# checks formatting and runs every test. Quick when nothing changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/test"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZEL_SANITIZE=ON -DZEL_WERROR=ON -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
"$root/scripts/format.sh" --check
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
