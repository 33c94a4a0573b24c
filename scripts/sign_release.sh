#!/usr/bin/env bash
# Makes the publisher's key pair and signs a release for the update server.
#
#   scripts/sign_release.sh keygen SECRET_KEY_FILE
#       Writes a new secret key (keep it off the server, readable only by
#       you) and prints the public key for the PUBLIC_KEY setting of section
#       UPDATER in Setup_ZEL100.INI (or -DZEL_UPDATE_PUBLIC_KEY=... at build).
#   scripts/sign_release.sh sign SECRET_KEY_FILE RELEASE_FOLDER
#       RELEASE_FOLDER is the server folder of one version, named after it
#       (e.g. www/ZEL/ZEL100/0013 holding 0013.INI and the listed files).
#       Writes FILE.sig beside every file in it.
#   scripts/sign_release.sh verify PUBLIC_KEY RELEASE_FOLDER
#       Checks every file of the folder against its signature.
#
# The tool zel100-sign is built into build/tools unless ZEL100_SIGN names it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

tool=${ZEL100_SIGN:-}
if [[ -z "$tool" ]]; then
  build="$root/${BUILD:-build/tools}"
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build "$build" --target zel100-sign >/dev/null
  tool="$build/src/updater/zel100-sign"
fi

# Every file of the release folder except signatures, relative to it.
release_files() {
  (cd "$1" && find . -type f ! -name '*.sig' -printf '%P\n' | LC_ALL=C sort)
}

[[ $# -ge 2 ]] || usage
case "$1" in
  keygen)
    [[ $# -eq 2 ]] || usage
    umask 077
    "$tool" keygen "$2"
    ;;
  sign | verify)
    [[ $# -eq 3 ]] || usage
    folder=${3%/}
    [[ -d "$folder" ]] || { echo "sign_release.sh: no folder $folder" >&2; exit 1; }
    version=$(basename "$folder")
    [[ -f "$folder/$version.INI" ]] || { echo "sign_release.sh: $folder has no $version.INI" >&2; exit 1; }
    mapfile -t files < <(release_files "$folder")
    "$tool" "$1" "$2" "$version" "$folder" "${files[@]}"
    ;;
  *) usage ;;
esac
