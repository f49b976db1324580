#!/usr/bin/env bash
# Makes what drivers on Windows get, on Linux: the installer Kandrel-<version>-setup.exe and the zip
# Kandrel-<version>-win64.zip, both in build/windows/package/. Installs what it needs, gets Qt,
# libqrencode, libtiff and Qt's TIFF plugin for Windows into the cache (scripts/windows-deps.sh; a
# Qt build from source takes 35-45 minutes the first time), cross-builds the `windows` preset, packs
# the install tree with CPack and builds the installer from the same tree with NSIS
# (packaging/windows/installer.nsi). The last two lines printed are the zip's and the installer's
# absolute paths.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== Qt, libqrencode, libtiff and Qt's TIFF plugin for Windows"
folders=$(scripts/windows-deps.sh)
mapfile -t folder <<<"$folders"

echo "== kandrel.exe"
cmake --preset windows -DKANDREL_WINDOWS_QT="${folder[0]}" -DKANDREL_WINDOWS_QRENCODE="${folder[1]}" \
  -DKANDREL_WINDOWS_TIFF="${folder[2]}" -DKANDREL_WINDOWS_TIFF_PLUGIN="${folder[3]}"
cmake --build --preset windows -j "${KANDREL_BUILD_JOBS:-$(nproc)}"

echo "== The zip"
packed=$(cpack --preset windows)
echo "$packed"
zip=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$packed")
[ -f "$zip" ] || { echo "package-windows.sh: cpack made no zip" >&2; exit 1; }

echo "== The installer"
build=build/windows
tree=$PWD/$build/installer-tree
rm -rf "$tree"
cmake --install "$build" --prefix "$tree" >/dev/null
packaging/windows/installer-files.sh "$tree" "$build/kandrel-files.nsh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
texts=$(sed -n 's/^KANDREL_TEXTS_DIR:INTERNAL=//p' "$build/CMakeCache.txt")/installer-texts.nsh
installer=$(dirname "$zip")/Kandrel-$version-setup.exe
makensis -V2 -DVERSION="$version" -DFILES="$PWD/$build/kandrel-files.nsh" -DTEXTS="$texts" \
  -DPORTS="$PWD/$build/kandrel-ports.nsh" -DICON="$PWD/src/app/kandrel.ico" -DOUTFILE="$installer" \
  packaging/windows/installer.nsi
ls -l "$zip" "$installer"
echo "$zip"
echo "$installer"
