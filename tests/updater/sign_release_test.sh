#!/usr/bin/env bash
# The release signing script: a key pair, a signed release that checks out,
# and a changed file that does not. Run by ctest with ZEL100_SIGN set.
set -euo pipefail
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work/www/0013/sub"
printf '[LIST]\r\nFILE=2\r\n0001=ZEL100 # ..\\\r\n0002=sub\\a b.so # ..\\\r\n' > "$work/www/0013/0013.INI"
printf 'program' > "$work/www/0013/ZEL100"
printf 'library' > "$work/www/0013/sub/a b.so"
printf '[SETUP]\r\nVERSION=0012\r\n' > "$work/www/ZEL100.INI"

public=$("$script" keygen "$work/secret.key")
[[ $(stat -c %a "$work/secret.key") == 600 ]] || { echo "secret key readable by others"; exit 1; }
# A version file that publishes another version is not signed with it.
if "$script" sign "$work/secret.key" "$work/www/0013" 2>/dev/null; then
  echo "a version file naming 0012 was signed for 0013"
  exit 1
fi
printf '[SETUP]\r\nVERSION = 0013 ; published\r\n' > "$work/www/ZEL100.INI"
"$script" sign "$work/secret.key" "$work/www/0013"
for f in 0013.INI ZEL100 "sub/a b.so"; do
  [[ -s "$work/www/0013/$f.sig" ]] || { echo "no signature for $f"; exit 1; }
done
[[ -s "$work/www/ZEL100.INI.sig" ]] || { echo "no signature for ZEL100.INI"; exit 1; }
"$script" verify "$public" "$work/www/0013"

printf '[SETUP]\r\nVERSION=0014\r\n' > "$work/www/ZEL100.INI"
if "$script" verify "$public" "$work/www/0013" >/dev/null; then
  echo "a changed version file passed"
  exit 1
fi
printf '[SETUP]\r\nVERSION = 0013 ; published\r\n' > "$work/www/ZEL100.INI"

printf 'evil' > "$work/www/0013/ZEL100"
if "$script" verify "$public" "$work/www/0013"; then
  echo "a changed file passed"
  exit 1
fi
if "$script" keygen "$work/secret.key" 2>/dev/null; then
  echo "an existing key was overwritten"
  exit 1
fi
echo "sign_release.sh OK"
