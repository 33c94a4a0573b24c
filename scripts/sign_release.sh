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
#       Writes FILE.sig beside every file in it, and ZEL100.INI.sig beside
#       the version file ZEL100.INI in the folder above, which must name
#       this version (the updater trusts no unsigned version file).
#   scripts/sign_release.sh verify PUBLIC_KEY RELEASE_FOLDER
#       Checks every file of the folder and the version file above it.
#
# The tool zel100-sign is built into build/tools unless ZEL100_SIGN names it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//' >&2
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
    top=$(dirname "$folder")
    [[ -f "$top/ZEL100.INI" ]] || { echo "sign_release.sh: $top has no ZEL100.INI" >&2; exit 1; }
    # The version it publishes, as the updater reads it: cut at ";", trimmed.
    published=$(tr -d '\r' < "$top/ZEL100.INI" | sed -n 's/^[[:space:]]*VERSION[[:space:]]*=\([^;]*\).*/\1/Ip' | head -n1 | xargs)
    if [[ "$1" == sign && "$published" != "$version" ]]; then
      echo "sign_release.sh: $top/ZEL100.INI publishes '$published', not $version" >&2
      exit 1
    fi
    "$tool" "$1" "$2" "$version" "$folder" "${files[@]}"
    # The version file has no version of its own: it is signed with an empty one.
    "$tool" "$1" "$2" "" "$top" ZEL100.INI
    ;;
  *) usage ;;
esac
