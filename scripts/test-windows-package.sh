#!/usr/bin/env bash
# The Windows package proven under Wine: unpacks the zip into a fresh simulator folder and runs
# kandrel.exe from there beside the Windows simulator stand-in, with the Linux stand-ins around
# it, on a virtual screen (tests/wine/package/). Leaves the picture of the screen in the build
# folder as windows-wine.png.
#   scripts/test-windows-package.sh ZIP [BUILD_FOLDER]
# The build folder (default build/ci) is one with KANDREL_WINE_TESTS on.
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(realpath "$1")
build=$(realpath "${2:-build/ci}")

cmake --build "$build" --target windows_package_tests
KANDREL_WINDOWS_ZIP=$zip KANDREL_SCREEN_PICTURE=$build/windows-wine.png \
  "$build/tests/wine/on_wine_display.sh" "$build/tests/wine/package/windows_package_tests"
echo "picture of the screen: $build/windows-wine.png"
