#!/usr/bin/env bash
# Makes the zip for drivers on Windows, Kandrel-<version>-win64.zip, on Linux: installs what it
# needs, gets Qt and libqrencode for Windows into the cache (scripts/windows-deps.sh; a Qt build
# from source takes 35-45 minutes the first time), cross-builds the `windows` preset and packs the
# install tree with CPack. The last line printed is the zip's absolute path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== Qt and libqrencode for Windows"
folders=$(scripts/windows-deps.sh)
qt_folder=$(sed -n 1p <<<"$folders")
qrencode_folder=$(sed -n 2p <<<"$folders")

echo "== kandrel.exe"
cmake --preset windows -DKANDREL_WINDOWS_QT="$qt_folder" -DKANDREL_WINDOWS_QRENCODE="$qrencode_folder"
cmake --build --preset windows -j "${KANDREL_BUILD_JOBS:-$(nproc)}"

echo "== The zip"
packed=$(cpack --preset windows)
echo "$packed"
zip=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$packed")
[ -f "$zip" ] || { echo "package-windows.sh: cpack made no zip" >&2; exit 1; }
echo "$zip"
