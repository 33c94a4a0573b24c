#!/usr/bin/env bash
# `cmake --install` of this build into a prefix under the build tree: the
# layout of an installed program, the driver library found from the
# installed programs, and the udev rule helper's checks of its ids.
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/ZEL100 bin/ZEL100_UPG bin/zel100-devsim bin/zel100-preset sbin/zel100-udev-rule \
  lib/zel100/libZEL100_WINUSB.so share/zel100/Setup_ZEL100.INI share/zel100/70-zel100.rules.in \
  share/applications/example.zel_audio.zel100.desktop share/metainfo/example.zel_audio.zel100.metainfo.xml \
  share/man/man1/ZEL100.1.gz share/man/man1/ZEL100_UPG.1.gz share/man/man1/zel100-devsim.1.gz share/man/man1/zel100-preset.1.gz \
  share/man/man8/zel100-udev-rule.8.gz share/doc/zel100/copyright share/doc/zel100/changelog.gz share/icons/hicolor/256x256/apps/zel100.png \
  share/mime/packages/example.zel_audio.zel100.xml share/icons/hicolor/256x256/mimetypes/application-x-zel100-preset.png; do
  [[ -e "$prefix/$f" ]] || fail "not installed: $f"
done
# Only a package marks the install as package-managed.
[[ ! -e "$prefix/share/zel100/packaged" ]] || fail "a plain install carries the package marker"

# The programs load the installed library, not the build tree's.
for program in ZEL100 ZEL100_UPG; do
  lib=$(env -u LD_LIBRARY_PATH ldd "$prefix/bin/$program" | awk '/libZEL100_WINUSB/ {print $3}')
  [[ -z "$lib" ]] || lib=$(readlink -f "$lib")
  [[ -z "$lib" || "$lib" == "$prefix/lib/zel100/libZEL100_WINUSB.so" ]] || fail "$program loads $lib"
done
# Outputs are read whole before they are searched: with pipefail, grep -q
# ending a pipe early would fail the writer with SIGPIPE.
libraries=$(env -u LD_LIBRARY_PATH ldd "$prefix/bin/ZEL100")
grep -qF "libZEL100_WINUSB.so => $prefix/" <<<"$libraries" || fail "ZEL100 does not load the installed driver library"
help=$("$prefix/bin/zel100-devsim" --help)
grep -q -- "--socket" <<<"$help" || fail "zel100-devsim --help"
# The preset tool runs from the install and explains itself when misused.
usage=$("$prefix/bin/zel100-preset" 2>&1 || true)
grep -q "usage: zel100-preset export" <<<"$usage" || fail "zel100-preset usage: $usage"

# The udev rule helper writes only well-formed ids into the rule.
helper="$prefix/sbin/zel100-udev-rule"
rule=$("$helper" --print 0x04D8 1)
expected='SUBSYSTEM=="usb", ENV{DEVTYPE}=="usb_device", ATTR{idVendor}=="04d8", ATTR{idProduct}=="0001", TAG+="uaccess"'
grep -qxF "$expected" <<<"$rule" || fail "rule for 04d8:0001 was: $rule"
for bad in "12345 1" "g1 1" '1";RUN+="x 1' " 1" "1"; do
  # shellcheck disable=SC2086
  if out=$("$helper" --print $bad 2>/dev/null); then
    fail "accepted ids \"$bad\": $out"
  fi
  [[ -z "$out" ]] || fail "printed a rule for \"$bad\""
done
# The menu entry, the metadata and the preset files' type. The type and
# the default program are asked of xdg-mime over the installed share
# folder alone, after the databases Debian's triggers build on install.
desktop="$prefix/share/applications/example.zel_audio.zel100.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=ZEL100 %f' "$desktop" || fail "the menu entry takes no file"
appstreamcli validate --no-net "$prefix/share/metainfo/example.zel_audio.zel100.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"
grep -qF 'GPL-3.0-or-later' "$prefix/share/metainfo/example.zel_audio.zel100.metainfo.xml" || fail "metainfo licence"
grep -qF 'License: GPL-3+' "$prefix/share/doc/zel100/copyright" || fail "copyright licence"
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"
xdg=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
  XDG_DATA_DIRS="$prefix/share" XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS="$work/etc-xdg")
mkdir -p "$work/home"
printf '%s\r\n' "$(printf '0%.0s' $(seq 1426))" >"$work/home/song.zpr"
type=$("${xdg[@]}" xdg-mime query filetype "$work/home/song.zpr")
[[ "$type" == application/x-zel100-preset* ]] || fail "xdg-mime gives $type for a .zpr"
default=$("${xdg[@]}" xdg-mime query default application/x-zel100-preset)
[[ "$default" == example.zel_audio.zel100.desktop ]] || fail "xdg-mime default: $default"
echo "install layout OK"
