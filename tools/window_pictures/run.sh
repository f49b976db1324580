#!/usr/bin/env bash
# Saves pictures of Kandrel's windows in English, Spanish, German and French into the given folder
# (default: build/window-pictures), under a virtual screen of 1920 x 1080 with a compositor, so the
# transparency of the overlay is real. Needs Xvfb and xcompmgr; build the window_pictures target first.
#   tools/window_pictures/run.sh [output folder] [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
output=${1:-build/window-pictures}
build=${2:-build/dev}
tool="$build/tools/window_pictures/window_pictures"
[ -x "$tool" ] || { echo "build the window_pictures target in $build first" >&2; exit 1; }
mkdir -p "$output"

display=:$((90 + RANDOM % 100))
runtime=$(mktemp -d)
chmod 700 "$runtime"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp &
xvfb=$!
stop() {
  [ -n "${compositor:-}" ] && kill "$compositor" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$runtime"
}
trap stop EXIT
sleep 1
DISPLAY=$display xcompmgr &
compositor=$!
sleep 1

for language in eng esp deu fra; do
  DISPLAY=$display XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb "$tool" "$output" "$language"
done
echo "pictures in $output"
