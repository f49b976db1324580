#!/usr/bin/env bash
# The Windows package proven under Wine: unpacks the zip into a fresh simulator folder and runs
# kandrel.exe from there beside the Windows simulator stand-in, on a virtual screen with a
# compositor (Wine's X11 driver, so Qt's Windows platform plugin really draws), in namespaces of
# its own (Kandrel's ports are fixed). Leaves the picture of the screen in the build folder.
#   scripts/test-windows-package.sh ZIP [BUILD_FOLDER]
# The build folder (default build/ci) is one with KANDREL_WINE_TESTS on; the display number is
# KANDREL_TEST_DISPLAY (default 72).
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(realpath "$1")
build=$(realpath "${2:-build/ci}")

if [ -z "${KANDREL_IN_OWN_NAMESPACES:-}" ]; then
  export KANDREL_IN_OWN_NAMESPACES=1
  exec unshare -n -p -f --mount-proc sh -c 'ip link set lo up && exec "$@"' sh "$0" "$zip" "$build"
fi

cmake --build "$build" --target windows_package_tests
display=:${KANDREL_TEST_DISPLAY:-72}
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime DISPLAY=$display WINEDEBUG=-all
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
stop() {
  "$build/tests/wine/package_wine_prefix.sh" down
  [ -n "${compositor:-}" ] && kill "$compositor" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$runtime"
}
trap stop EXIT
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xcompmgr >/dev/null 2>&1 &
compositor=$!

"$build/tests/wine/package_wine_prefix.sh" up
KANDREL_WINDOWS_ZIP=$zip KANDREL_SCREEN_PICTURE=$build/windows-wine.png \
  "$build/tests/wine/package/windows_package_tests"
echo "picture of the screen: $build/windows-wine.png"
