#!/bin/sh
# Runs a command on a virtual screen of its own (Xvfb, 1600 x 900, the first free display) with a
# compositor (xcompmgr), as a Linux desktop shows translucent windows; DISPLAY names it.
#   on_composited_display.sh COMMAND [ARGUMENTS...]
set -eu
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$runtime/display" 2>"$runtime/xvfb.log" &
xvfb=$!
stop() {
  [ -n "${compositor:-}" ] && kill "$compositor" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
  rm -rf "$runtime"
}
trap stop EXIT
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
[ -s "$runtime/display" ] || { echo "Xvfb did not start:"; cat "$runtime/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$runtime/display")"
xcompmgr >/dev/null 2>&1 &
compositor=$!
# The compositor is at work once its own window is there.
for _ in $(seq 100); do xwininfo -root -tree | grep -q '"xcompmgr"' && break; sleep 0.1; done
"$@"
