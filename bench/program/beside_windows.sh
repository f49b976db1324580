#!/usr/bin/env bash
# The Linux build and kandrel.exe from the Windows package under Wine, one after the other in the
# same run and on the same virtual screen: idle, then with the plugin at 60 lines/s (see run.sh).
# Run it through tests/wine/on_wine_display.sh, which provides the screen and the Wine prefix.
#   KANDREL_WINDOWS_ZIP=<zip> bench/program/beside_windows.sh KANDREL PLUGIN_SIMULATOR SIMULATOR \
#     WINDOWS_SIMULATOR [SECONDS]
set -euo pipefail
run=$(dirname "$(realpath "$0")")/run.sh
zip=$(realpath "${KANDREL_WINDOWS_ZIP:?names no zip of the Windows package}")
kandrel=$1
plugin=$2
simulator=$3
windows_simulator=$4
seconds=${5:-60}

package=$(mktemp -d)
trap 'rm -rf "$package"' EXIT
unzip -q "$zip" -d "$package"
kandrel_exe=$(find "$package" -name kandrel.exe | head -1)

# Both draw their windows on the same screen.
export QT_QPA_PLATFORM=xcb
for load in --idle ""; do
  "$run" $load "$kandrel" "$plugin" "$simulator" "$seconds"
  "$run" $load --wine "$kandrel_exe" "$plugin" "$windows_simulator" "$seconds"
done
