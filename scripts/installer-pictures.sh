#!/usr/bin/env bash
# Pictures of the installer for the README: its folder page and its last page after an install,
# taken under Wine on a virtual screen (tests/wine/on_wine_display.sh of a build with
# KANDREL_WINE_TESTS on), into docs/pictures/installer-folder.png and installer-finished.png.
#   scripts/installer-pictures.sh INSTALLER [BUILD_FOLDER]
# The installer shows the folder of a simulator stand-in it finds through a Steam entry, installs
# there when Return is pressed, and is uninstalled again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${KANDREL_RUN_IN_WINE:-}" ]; then
  installer=$(realpath "$1")
  build=$(realpath "${2:-build/ci}")
  exec "$build/tests/wine/on_wine_display.sh" "$0" "$installer"
fi
installer=$1
pictures=$PWD/docs/pictures
wine() { "$KANDREL_RUN_IN_WINE" "$@"; }

# The simulator's folder on drive D: of the prefix, registered as a boxed copy registers itself.
prefix=$(sed -n "s/^export WINEPREFIX='\(.*\)'$/\1/p" "$KANDREL_RUN_IN_WINE")
drive=$(mktemp -d)
simulator='D:\SteamLibrary\steamapps\common\OMSI 2'
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OMSI 2'
mkdir -p "$drive/SteamLibrary/steamapps/common/OMSI 2"
touch "$drive/SteamLibrary/steamapps/common/OMSI 2/Omsi.exe"
ln -sfn "$drive" "$prefix/dosdevices/d:"
trap 'wine reg delete "$entry" /f >/dev/null 2>&1 || true; rm -f "$prefix/dosdevices/d:"; rm -rf "$drive"' EXIT
wine reg add "$entry" /v DisplayName /d "OMSI 2" /f >/dev/null
wine reg add "$entry" /v InstallLocation /d "$simulator" /f >/dev/null

# picture NAME: the installer's window as docs/pictures/NAME.png
picture() {
  local window geometry
  window=$(xdotool search --sync --name '^Kandrel .* Setup' | head -n 1)
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" |
    pnmtopng >"$pictures/$1.png"
  echo "$pictures/$1.png"
}

wine "$installer" &
installer_pid=$!
picture installer-folder
xdotool key Return
sleep 8
picture installer-finished
xdotool key Return
wait "$installer_pid"
wine "$simulator\\Kandrel\\uninstall.exe" /S
