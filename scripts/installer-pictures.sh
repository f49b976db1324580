#!/usr/bin/env bash
# Pictures of the installer for the documents, in English and German, taken under Wine on a virtual
# screen (tests/wine/on_wine_display.sh of a build with KANDREL_WINE_TESTS on), into
# docs/pictures/: the folder page (installer-folder), the question when Kandrel runs from the
# folder (installer-kandrel-runs), the last page with what became of the firewall rules
# (installer-finished), the uninstaller's first page (uninstaller) and the folder page when no
# simulator is found (installer-not-found); the German ones end in "-de".
#   scripts/installer-pictures.sh INSTALLER [BUILD_FOLDER]
# The installer shows the folder of a simulator it finds through its uninstall entry; the Windows
# simulator stand-in of the build, copied as kandrel.exe, plays a running Kandrel. The German
# pictures need the locale de_DE.UTF-8, made for the run in a folder of its own (localedef, from
# Debian's locales).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${KANDREL_RUN_IN_WINE:-}" ]; then
  installer=$(realpath "$1")
  build=$(realpath "${2:-build/ci}")
  exec "$build/tests/wine/on_wine_display.sh" "$0" "$installer" "$build"
fi
installer=$1
stand_in=$2/tests/wine/windows-build/wine-programs/OMSI.exe
pictures=$PWD/docs/pictures
wine() { "$KANDREL_RUN_IN_WINE" "$@"; }

# The simulator's folder on drive D: of the prefix, registered as a boxed copy registers itself.
prefix=$(sed -n "s/^export WINEPREFIX='\(.*\)'$/\1/p" "$KANDREL_RUN_IN_WINE")
drive=$(mktemp -d)
simulator='D:\SteamLibrary\steamapps\common\OMSI 2'
folder="$drive/SteamLibrary/steamapps/common/OMSI 2"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OMSI 2'
mkdir -p "$folder"
touch "$folder/Omsi.exe"
ln -sfn "$drive" "$prefix/dosdevices/d:"
trap 'wine reg delete "$entry" /f >/dev/null 2>&1 || true; rm -f "$prefix/dosdevices/d:"; rm -rf "$drive"' EXIT
export LOCPATH=$drive/locales
mkdir -p "$LOCPATH"
localedef -i de_DE -f UTF-8 "$LOCPATH/de_DE.UTF-8"

# picture NAME: the installer's (or uninstaller's) window as docs/pictures/NAME.png, with a message
# box over it pasted in from its own window (the compositor leaves it out of the screen's picture).
picture() {
  local windows main box
  sleep 3
  # Largest first: the page, then a message box.
  mapfile -t windows < <(xdotool search --sync --onlyvisible --name 'Kandrel [0-9]+\.[0-9]+' |
    while read -r id; do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      echo "$((WIDTH * HEIGHT)) $id $X $Y $WIDTH $HEIGHT"
    done | sort -rn)
  read -r _ _ X Y WIDTH HEIGHT <<<"${windows[0]}"
  main=$(mktemp)
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" >"$main"
  if [ ${#windows[@]} -gt 1 ]; then
    read -r _ box boxX boxY _ _ <<<"${windows[1]}"
    xwd -id "$box" -silent | xwdtopnm 2>/dev/null | pnmpaste - $((boxX - X)) $((boxY - Y)) "$main" >"$main.pasted"
    mv "$main.pasted" "$main"
  fi
  pnmtopng <"$main" >"$pictures/$1.png"
  rm -f "$main"
  echo "$pictures/$1.png"
}

# pictures SUFFIX: one round in the language of LANG.
pictures() {
  local suffix=$1 setup
  wine reg add "$entry" /v DisplayName /d "OMSI 2" /f >/dev/null
  wine reg add "$entry" /v InstallLocation /d "$simulator" /f >/dev/null
  cp "$stand_in" "$folder/kandrel.exe"
  # The stand-in runs until its input, from here, ends.
  coproc running { wine "$simulator\\kandrel.exe" >/dev/null; }
  wine "$installer" &
  setup=$!
  picture "installer-folder$suffix"
  xdotool key Return
  picture "installer-kandrel-runs$suffix"
  xdotool key Escape  # not now: the folder page stays
  local running_pid=$running_PID
  exec {running[1]}>&-
  wait "$running_pid" || true
  sleep 2
  xdotool key Return
  sleep 8
  picture "installer-finished$suffix"
  xdotool key Return
  wait "$setup"

  # As the list of programs starts it; Wine would quote a folder with spaces, which NSIS takes for
  # part of it.
  local words
  read -ra words <<<"_?=$simulator\\Kandrel"
  wine "$simulator\\Kandrel\\uninstall.exe" "${words[@]}" &
  setup=$!
  picture "uninstaller$suffix"
  xdotool key Return
  sleep 6
  xdotool key Return
  wait "$setup"

  wine reg delete "$entry" /f >/dev/null
  wine "$installer" &
  setup=$!
  picture "installer-not-found$suffix"
  xdotool key Escape
  sleep 1
  xdotool key Return  # yes, leave Setup
  wait "$setup" || true
}

LANG=C.UTF-8 pictures ""
LANG=de_DE.UTF-8 pictures "-de"
