#!/usr/bin/env bash
# Formats every C++ file of the tree with the project's .clang-format.
# --check changes nothing and lists the files that differ (exit 1 if any).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
clang_format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [[ -f "$f" ]] && echo "$f"; done)
[[ ${#files[@]} -eq 0 ]] && exit 0

if [[ "${1:-}" == "--check" ]]; then
  differ=()
  for f in "${files[@]}"; do
    if ! "$clang_format" --style=file "$f" | cmp -s - "$f"; then
      differ+=("$f")
    fi
  done
  if [[ ${#differ[@]} -gt 0 ]]; then
    echo "These files are not formatted (run scripts/format.sh):"
    printf '  %s\n' "${differ[@]}"
    exit 1
  fi
  echo "Formatting: ${#files[@]} files checked."
else
  "$clang_format" --style=file -i "${files[@]}"
fi
