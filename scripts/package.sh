#!/usr/bin/env bash
# Builds the Debian package in a Release tree of its own (build/package),
# checks it with lintian, unpacks it into a fresh root folder and runs the
# installed programs from there: zel100-devsim --help, and the editor on the
# offscreen platform against the installed simulator.
#
# The device's USB ids go into the default settings and the udev rule when
# given: ZEL_USB_VID=1234 ZEL_USB_PID=abcd scripts/package.sh
# Without them the package ships zel100-udev-rule to write the rule later.
#
# --chroot also installs the package with apt into a minimal Debian 12 made
# by debootstrap (as root; the base system is kept in build/package and
# reused) and runs the programs there.
set -euo pipefail
chroot=no
[[ "${1:-}" == "--chroot" ]] && chroot=yes
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/package"
build="$out/build"

"$root/scripts/setup.sh" --package

# Debian's hardening flags, as dpkg-buildpackage would give them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF -DZEL_SANITIZE=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DZEL_PACKAGE_MARKER=ON \
  -DZEL_USB_VID="${ZEL_USB_VID:-}" -DZEL_USB_PID="${ZEL_USB_PID:-}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

rm -f "$out"/*.deb
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/zel100_*.deb)
echo "== package: $deb"
dpkg-deb --field "$deb"
dpkg-deb --contents "$deb" | awk '{print $6}'

echo "== lintian"
lintian --fail-on error --info "$deb" && echo "lintian: no errors"

echo "== fresh root: the package unpacked into $out/root"
fresh="$out/root"
rm -rf "$fresh" "$out/home"
mkdir -p "$fresh"
dpkg-deb -x "$deb" "$fresh"
lib=$(env -i PATH=/usr/bin:/bin ldd "$fresh/usr/bin/ZEL100" | awk '/libZEL100_WINUSB/ {print $3}')
echo "-- libZEL100_WINUSB.so => $lib"
[[ $(readlink -f "$lib") == "$fresh/usr/lib/zel100/libZEL100_WINUSB.so" ]]
"$root/scripts/package_try.sh" "$fresh" "$out/home"

if [[ $chroot == yes ]]; then
  echo "== chroot: a minimal Debian 12 made by debootstrap, the package installed by apt"
  base="$out/chroot-base"
  if [[ ! -x "$base/bin/bash" ]]; then
    rm -rf "$base" "$base.tmp"
    debootstrap --variant=minbase bookworm "$base.tmp" "${DEBIAN_MIRROR:-http://deb.debian.org/debian}" >/dev/null
    mv "$base.tmp" "$base"
  fi
  jail="$out/chroot"
  [[ -d "$jail/proc" ]] && umount "$jail/proc" 2>/dev/null || true
  if mountpoint -q "$jail/proc"; then
    echo "$jail/proc is still mounted; not removing $jail" >&2
    exit 1
  fi
  rm -rf "$jail"
  cp -a "$base" "$jail"
  mount -t proc proc "$jail/proc"
  trap 'umount "$jail/proc" 2>/dev/null || true' EXIT
  cp "$deb" "$root/scripts/package_try.sh" "$jail/tmp/"
  chroot "$jail" apt-get install -y -q "/tmp/$(basename "$deb")" >"$out/chroot-apt.log" 2>&1 ||
    { tail -n 20 "$out/chroot-apt.log"; exit 1; }
  grep -E "^(Setting up zel100|Need to get|After this)" "$out/chroot-apt.log"
  chroot "$jail" /tmp/package_try.sh "" /tmp/home
  # A desktop: the MIME database and xdg-utils, whose install triggers
  # register the package's preset type and desktop entry as a desktop
  # system's would.
  chroot "$jail" apt-get install -y -q --no-install-recommends shared-mime-info xdg-utils desktop-file-utils libfile-mimeinfo-perl \
    >>"$out/chroot-apt.log" 2>&1 || { tail -n 20 "$out/chroot-apt.log"; exit 1; }
  chroot "$jail" sh -c 'update-mime-database /usr/share/mime && update-desktop-database /usr/share/applications'
  printf '%s\r\n' "$(printf '0%.0s' $(seq 1426))" >"$jail/tmp/home/song.zpr"
  type=$(chroot "$jail" env HOME=/tmp/home XDG_CURRENT_DESKTOP=X-Generic xdg-mime query filetype /tmp/home/song.zpr)
  default=$(chroot "$jail" env HOME=/tmp/home XDG_CURRENT_DESKTOP=X-Generic xdg-mime query default application/x-zel100-preset)
  echo "-- xdg-mime: a .zpr is $type, opened by $default"
  [[ "$type" == application/x-zel100-preset* && "$default" == *zel100.desktop ]]
  umount "$jail/proc"
  trap - EXIT
fi
echo "== package OK: $deb"
