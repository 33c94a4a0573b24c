#!/usr/bin/env bash
# Builds one fuzz target with clang and libFuzzer and fuzzes it:
#   scripts/fuzz.sh NAME [SECONDS]   (default 60 s)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?usage: scripts/fuzz.sh NAME [SECONDS]}
seconds=${2:-60}
build="$root/build/fuzz"
"$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_SANITIZE=ON -DZEL_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "$name" --parallel "$(nproc)"
work="$build/work-$name"
mkdir -p "$work/corpus"
corpus_src="$root/tests/fuzz/corpus/$name"
[[ -d "$corpus_src" ]] && cp -n "$corpus_src"/* "$work/corpus/" 2>/dev/null || true
cd "$work"
exec "$(find "$build" -type f -name "$name" -perm -u+x | head -n1)" -max_total_time="$seconds" corpus
