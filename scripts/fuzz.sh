#!/usr/bin/env bash
# Builds fuzz targets with clang and libFuzzer and fuzzes them:
#   scripts/fuzz.sh NAME [SECONDS]     one target (default 60 s)
#   scripts/fuzz.sh --all [SECONDS]    every target in turn, SECONDS each
# New inputs that reach new code are merged back into the target's seed
# corpus (tests/fuzz/corpus/NAME), so the replay tests keep them; a crash
# stops the run with the input left in build/fuzz/work-NAME.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arg=${1:?usage: scripts/fuzz.sh NAME|--all [SECONDS]}
seconds=${2:-60}
build="$root/build/fuzz"
"$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_SANITIZE=ON -DZEL_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null

if [[ "$arg" == --all ]]; then
  # Every target declared with zel_add_fuzz, found through its seed corpus.
  mapfile -t names < <(find "$root/tests/fuzz/corpus" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
else
  names=("$arg")
fi

cmake --build "$build" --target "${names[@]}" --parallel "$(nproc)"
for name in "${names[@]}"; do
  work="$build/work-$name"
  mkdir -p "$work/corpus" "$work/fresh"
  corpus_src="$root/tests/fuzz/corpus/$name"
  [[ -d "$corpus_src" ]] && cp -n "$corpus_src"/* "$work/corpus/" 2>/dev/null || true
  exe=$(find "$build" -type f -name "$name" -perm -u+x | head -n1)
  echo "== $name: ${seconds} s"
  (cd "$work" && "$exe" -max_total_time="$seconds" -print_final_stats=1 corpus 2>&1 | tee "$work/run.log" | tail -n 12)
  # Keep what the run found: only inputs that add coverage join the seeds.
  mkdir -p "$corpus_src"
  (cd "$work" && "$exe" -merge=1 "$corpus_src" corpus >/dev/null 2>&1)
  echo "== $name: $(grep -c '' <(ls "$corpus_src")) seeds kept"
done
