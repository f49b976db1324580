#!/usr/bin/env bash
# The Windows package proven under Wine: unpacks the zip into a simulator folder that holds other
# programs' DLLs and runs kandrel.exe from there beside the Windows simulator stand-in, with the
# Linux stand-ins around it; installs with the installer into a simulator folder that Steam's
# library folders name, runs it from there and uninstalls it; all on a virtual screen
# (tests/wine/package/). Leaves the picture of the screen in the build folder as windows-wine.png.
#   scripts/test-windows-package.sh ZIP INSTALLER [BUILD_FOLDER]
# The build folder (default build/ci) is one with KANDREL_WINE_TESTS on.
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(realpath "$1")
installer=$(realpath "$2")
build=$(realpath "${3:-build/ci}")

cmake --build "$build" --target windows_package_tests
KANDREL_WINDOWS_ZIP=$zip KANDREL_WINDOWS_INSTALLER=$installer KANDREL_SCREEN_PICTURE=$build/windows-wine.png \
  "$build/tests/wine/on_wine_display.sh" "$build/tests/wine/package/windows_package_tests"
echo "picture of the screen: $build/windows-wine.png"
