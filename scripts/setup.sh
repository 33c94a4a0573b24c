#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the simulator need,
# asking apt-get only for what is missing. Safe to run again.
# With --package also what scripts/package.sh needs to build and check the
# Debian package; with --bench the X server the start-up benchmark shows
# its windows on.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang clang-format
  qt6-base-dev qt6-base-dev-tools
  qt6-httpserver-dev qt6-websockets-dev
  libusb-1.0-0-dev libsodium-dev libglib2.0-dev umockdev libumockdev-dev liblo-dev liblo-tools
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  poppler-utils
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
  xvfb dbus at-spi2-core python3-pyatspi chromium
)
case "${1:-}" in
  --package) packages+=(dpkg-dev fakeroot lintian appstream debootstrap) ;;
  --bench) packages+=(xvfb) ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
