#!/usr/bin/env bash
# Builds the Debian package in a Release tree of its own (build/package),
# checks it with lintian, unpacks it into a fresh root folder and runs the
# installed programs from there: zel100-devsim --help, and the editor on the
# offscreen platform against the installed simulator.
#
# The device's USB ids go into the default settings and the udev rule when
# given: ZEL_USB_VID=1234 ZEL_USB_PID=abcd scripts/package.sh
# Without them the package ships zel100-udev-rule to write the rule later.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/package"
build="$out/build"

"$root/scripts/setup.sh" --package

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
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

echo "== fresh root"
fresh="$out/root"
rm -rf "$fresh" "$out/home"
mkdir -p "$fresh" "$out/home"
dpkg-deb -x "$deb" "$fresh"
home="$out/home"
# Nothing from the build tree or the machine's own install may leak in.
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    QT_QPA_PLATFORM=offscreen "$@"
}
echo "-- ldd ZEL100 (driver library from the fresh root)"
lib=$(run ldd "$fresh/usr/bin/ZEL100" | awk '/libZEL100_WINUSB/ {print $3}')
echo "libZEL100_WINUSB.so => $lib"
[[ $(readlink -f "$lib") == "$fresh/usr/lib/zel100/libZEL100_WINUSB.so" ]]

echo "-- zel100-devsim --help"
run "$fresh/usr/bin/zel100-devsim" --help | head -n 8

echo "-- ZEL100 offscreen against the installed simulator"
socket="$home/sim.sock"
map="$home/widgets.txt"
sim_pid="" editor_pid=""
cleanup() {
  [[ -n "$editor_pid" ]] && kill "$editor_pid" 2>/dev/null || true
  [[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null || true
}
trap cleanup EXIT
run "$fresh/usr/bin/zel100-devsim" --socket "$socket" --control none >/dev/null 2>&1 &
sim_pid=$!
run ZEL100_USB_BACKEND=sim ZEL100_SIM_SOCKET="$socket" ZEL100_WIDGET_MAP="$map" \
  "$fresh/usr/bin/ZEL100" >"$home/editor.out" 2>&1 &
editor_pid=$!

# The window is up once it has listed its visible controls.
user="$home/.local/share/zel100"
for _ in $(seq 100); do
  [[ -s "$map" && -d "$user/System" ]] && break
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$editor_pid" 2>/dev/null || [[ ! -s "$map" ]]; then
  echo "the editor did not come up:" >&2
  cat "$home/editor.out" >&2
  exit 1
fi
echo "editor running (pid $editor_pid), $(wc -l <"$map") widget map lines"
echo "program folder $user:"
ls -1 "$user"
for f in Data Down System Setup_ZEL100.INI; do
  [[ -e "$user/$f" ]] || { echo "missing $user/$f" >&2; exit 1; }
done
cleanup
wait 2>/dev/null || true
trap - EXIT
echo "== package OK: $deb"
