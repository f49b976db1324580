#!/usr/bin/env bash
# Installs the Debian 12 packages Kandrel needs to build, test and run its demo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libboost-dev nlohmann-json3-dev libqrencode-dev
  qt6-base-dev qt6-image-formats-plugins libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev libz-mingw-w64-dev wine64 nsis
  g++-mingw-w64-i686-posix mingw-w64-i686-dev
  libxcb1-dev libxcb-xtest0-dev
  xvfb xcompmgr xauth x11-apps x11-utils netpbm xdotool locales
  chromium chromium-driver
  iproute2
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_install() {
  echo "Installing: $*"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$@"
}
[ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"

# The simulator is a 32-bit program: its stand-in runs under Debian's 32-bit Wine, which must be
# of exactly the installed wine64's version to share its prefix and server.
wine_version=$(dpkg-query -W -f='${Version}' wine64)
missing=()
for package in wine32:i386 wine32-preloader:i386; do
  [ "$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null)" = "$wine_version" ] || missing+=("$package=$wine_version")
done
[ ${#missing[@]} -eq 0 ] && exit 0
dpkg --print-foreign-architectures | grep -qx i386 || "${sudo_cmd[@]}" dpkg --add-architecture i386
apt_install "${missing[@]}"
