#!/usr/bin/env bash
# CPU time and memory of the whole kandrel program while a plugin sends 60 lines per second.
#   bench/program/run.sh [--idle] [--wine] [--overlay] KANDREL PLUGIN_SIMULATOR SIMULATOR [SECONDS]
# With --idle, neither the simulator nor the plugin runs: the program only looks for them
# (target: under 0.3 % of one core).
# With --overlay, the run is cut into phases without and with one stream overlay page open in
# headless Chromium (http://127.0.0.1:4043/overlay), in turns, and kandrel's share is told for
# each kind (target: the difference under 0.5 % of one core).
# With --wine, KANDREL is kandrel.exe in an unpacked Windows package and SIMULATOR the Windows
# simulator stand-in (OMSI.exe); both run under Wine through $KANDREL_RUN_IN_WINE (see
# tests/wine/on_wine_display.sh), the whole package folder is copied, and the Wine server's own
# share is told beside kandrel.exe's.
# Starts the simulator stand-in (as "Omsi.exe", so the reader attaches to it, as it does while the
# plugin runs inside the simulator) and kandrel from a program folder of its own (offscreen unless
# QT_QPA_PLATFORM says otherwise), tells how long it took until port 4040 answered, lets the plugin
# stand-in connect, measures user + system time of the kandrel process over the run, reports it as
# a share of one core next to the resident memory, and ends kandrel through "beenden.anfrage".
# Target: under 1 % of one core. Each thread's share follows, busiest first, by its thread id and
# name (Kandrel names the threads it starts; the user-interface thread carries the program's name;
# under Wine, kandrel.exe's threads are Linux threads of the Wine process, with Wine's own among
# them, and Wine hands the names on).
# Under Wine, kandrel.exe and the Wine server are also told together (targets: under 2 % of one
# core with the plugin, under 0.6 % idle).
set -euo pipefail

idle=false
wine=false
overlay=false
while [[ ${1:-} == --* ]]; do
  case $1 in
    --idle) idle=true ;;
    --wine) wine=true ;;
    --overlay) overlay=true ;;
  esac
  shift
done
kandrel=$(realpath "$1")
plugin=$(realpath "$2")
simulator=$(realpath "$3")
seconds=${4:-60}
rate=60

folder=$(mktemp -d)
cleanup() {
  [[ -n ${browser_pid:-} ]] && kill -- "-$browser_pid" 2>/dev/null || true
  [[ -n ${plugin_pid:-} ]] && kill "$plugin_pid" 2>/dev/null || true
  [[ -n ${kandrel_pid:-} ]] && kill "$kandrel_pid" 2>/dev/null || true
  [[ -n ${simulator_pid:-} ]] && kill "$simulator_pid" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT

if $wine; then
  name="kandrel.exe under Wine"
  cp -r "$(dirname "$kandrel")/." "$folder/"
  start_kandrel() { "$KANDREL_RUN_IN_WINE" "$folder/kandrel.exe" >"$folder/kandrel.output" 2>&1 & }
  # The Windows stand-in lives as long as its input stays open.
  start_simulator() { "$KANDREL_RUN_IN_WINE" "$simulator" < <(sleep $((seconds + 60))) >"$folder/simulator.log" 2>&1 & }
else
  name=kandrel
  cp "$kandrel" "$folder/kandrel"
  start_kandrel() { "$folder/kandrel" >"$folder/kandrel.output" 2>&1 & }
  start_simulator() {
    cp "$simulator" "$folder/Omsi.exe"
    "$folder/Omsi.exe" --stay </dev/null >"$folder/simulator.log" 2>&1 &
  }
fi

if ! $idle; then
  start_simulator
  simulator_pid=$!
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "$folder"
started=$(date +%s.%N)
start_kandrel
kandrel_pid=$!
until (exec 3<>/dev/tcp/127.0.0.1/4040) 2>/dev/null; do
  kill -0 "$kandrel_pid" 2>/dev/null || { echo "$name ended early:"; cat "$folder/kandrel.output"; exit 1; }
  sleep 0.02
done
answered=$(date +%s.%N)

# The exit code after the end request; any other than 0 fails the run, with the last lines of the
# log and of the output, which are gone with the folder: the log's "Kandrel ended (exit code N)"
# tells a code the program returned from one lost after it (under Wine, a broken connection to the
# X server ends the process with 1, Xlib's message in the output).
tell_end() {
  echo "  $name ended with exit code $1"
  [[ $1 == 0 ]] && return
  echo "  its log ends:"
  tail -n 5 "$folder/kandrel.log" 2>/dev/null | sed 's/^/    /' || true
  echo "  its output ends:"
  tail -n 5 "$folder/kandrel.output" 2>/dev/null | sed 's/^/    /' || true
  exit 1
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# One line per thread of process $1: its id and its user + system ticks so far. The name in the
# stat line may hold blanks; the fields after its closing parenthesis do not.
thread_ticks() {
  for stat in /proc/"$1"/task/*/stat; do
    sed 's/^\([0-9]*\) (.*) /\1 /' "$stat" 2>/dev/null | awk '{ print $1, $13 + $14 }'
  done
}
# Each thread's name, as "id name" lines.
thread_names() {
  for task in /proc/"$1"/task/*; do
    echo "${task##*/} $(cat "$task/comm" 2>/dev/null)"
  done
}
status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$kandrel_pid/status"; }
wine_server=$($wine && pgrep -x 'wineserver(64)?' | head -1 || true)

if ! $idle; then
  "$plugin" --rate "$rate" --lines $(((seconds + 10) * rate)) >"$folder/plugin.log" 2>&1 &
  plugin_pid=$!
fi

# Start-up and the first lines are not part of the steady state.
sleep 5

# One overlay page in a browser of its own process group, as a broadcast's browser source holds it.
open_overlay() {
  setsid chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars \
    --user-data-dir="$folder/browser" --window-size=1920,1080 --remote-debugging-port=0 \
    http://127.0.0.1:4043/overlay >"$folder/browser.log" 2>&1 &
  browser_pid=$!
  for _ in $(seq 200); do
    [[ -n $(ss -Htn state established '( sport = :4043 )') ]] && { sleep 2; return; }
    sleep 0.1
  done
  echo "the overlay page never connected:"; cat "$folder/browser.log"; exit 1
}
close_overlay() {
  # Plain HTTP connections close after 5 s idle: what is left is the page's live socket.
  [[ -n $(ss -Htn state established '( sport = :4043 )') ]] || { echo "the overlay page lost its connection"; exit 1; }
  kill -- "-$browser_pid" 2>/dev/null || true
  wait "$browser_pid" 2>/dev/null || true
  browser_pid=
  sleep 2
}

if $overlay; then
  phase_seconds=$((seconds / 4))
  ticks_per_second=$(getconf CLK_TCK)
  declare -A ticks=([without]=0 [with]=0) wall=([without]=0 [with]=0)
  for phase in without with without with; do
    [[ $phase == with ]] && open_overlay
    t0=$(date +%s.%N); c0=$(cpu_ticks "$kandrel_pid")
    sleep "$phase_seconds"
    t1=$(date +%s.%N); c1=$(cpu_ticks "$kandrel_pid")
    ticks[$phase]=$((ticks[$phase] + c1 - c0))
    wall[$phase]=$(awk -v a="${wall[$phase]}" -v t0="$t0" -v t1="$t1" 'BEGIN { print a + t1 - t0 }')
    [[ $phase == with ]] && close_overlay
  done
  awk -v a="${ticks[without]}" -v b="${ticks[with]}" -v wa="${wall[without]}" -v wb="${wall[with]}" \
      -v hz="$ticks_per_second" -v rate="$rate" 'BEGIN {
    without = 100 * a / hz / wa; with = 100 * b / hz / wb
    printf "kandrel, plugin at %d lines/s, phases of %.0f s in turns:\n", rate, wa / 2
    printf "  without an overlay page: %.2f %% of one core; with one open: %.2f %%\n", without, with
    printf "  difference %.2f %% of one core (target < 0.5 %%)\n", with - without
  }'
  touch "$folder/beenden.anfrage"
  for _ in $(seq 100); do kill -0 "$kandrel_pid" 2>/dev/null || break; sleep 0.1; done
  code=0
  wait "$kandrel_pid" || code=$?
  kandrel_pid=
  tell_end "$code"
  exit 0
fi
ticks_per_second=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks "$kandrel_pid")
start_threads=$(thread_ticks "$kandrel_pid")
start_server_ticks=$([[ -n $wine_server ]] && cpu_ticks "$wine_server" || echo 0)
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(cpu_ticks "$kandrel_pid")
end_threads=$(thread_ticks "$kandrel_pid")
names=$(thread_names "$kandrel_pid")
end_server_ticks=$([[ -n $wine_server ]] && cpu_ticks "$wine_server" || echo 0)
end_time=$(date +%s.%N)
rss_kb=$(status_kb VmRSS)
peak_kb=$(status_kb VmHWM)

if $idle; then
  setting="idle, no simulator"
  target=0.3
  together_target=0.6
else
  kill -0 "$plugin_pid" 2>/dev/null || { echo "the plugin stand-in ended early:"; cat "$folder/plugin.log"; exit 1; }
  kill -0 "$simulator_pid" 2>/dev/null || { echo "the simulator stand-in ended early:"; cat "$folder/simulator.log"; exit 1; }
  setting="plugin at $rate lines/s"
  target=1
  together_target=2
fi

awk -v ticks=$((end_ticks - start_ticks)) -v server=$((end_server_ticks - start_server_ticks)) \
    -v hz="$ticks_per_second" -v t0="$start_time" -v t1="$end_time" -v started="$started" \
    -v answered="$answered" -v rss="$rss_kb" -v peak="$peak_kb" -v name="$name" -v setting="$setting" \
    -v target="$target" -v wine="$wine_server" -v together_target="$together_target" 'BEGIN {
  wall = t1 - t0; cpu = ticks / hz
  printf "%s, %s, %.1f s: CPU %.2f s = %.2f %% of one core (target < %s %%)\n", name, setting, wall, cpu, 100 * cpu / wall, target
  if (wine != "") {
    printf "  the Wine server meanwhile (it serves every Wine program): %.2f %% of one core\n", 100 * server / hz / wall
    printf "  %s and the Wine server together: %.2f %% of one core (target < %s %%)\n", name, 100 * (cpu + server / hz) / wall, together_target
  }
  printf "  resident memory %.1f MiB (peak %.1f MiB); port 4040 answered %.2f s after the start\n", rss / 1024, peak / 1024, answered - started
}'
# Threads that lived through the whole measurement, busiest first, with their names.
join <(sort <<<"$start_threads") <(sort <<<"$end_threads") | join - <(sort <<<"$names") |
  awk -v hz="$ticks_per_second" -v wall="$(awk -v t0="$start_time" -v t1="$end_time" 'BEGIN { print t1 - t0 }')" \
      -v main="$kandrel_pid" '{
    share = 100 * ($3 - $2) / hz / wall
    name = $4
    for (i = 5; i <= NF; i++) name = name " " $i
    printf "%.2f %s \"%s\"%s\n", share, $1, name, ($1 == main ? " (user-interface thread)" : "")
  }' | sort -rn | awk '{ share = $1; $1 = ""; printf "  thread%s: %.2f %% of one core\n", $0, share }'

touch "$folder/beenden.anfrage"
for _ in $(seq 100); do kill -0 "$kandrel_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$kandrel_pid" 2>/dev/null; then echo "  $name still runs 10 s after beenden.anfrage"; exit 1; fi
code=0
wait "$kandrel_pid" || code=$?
kandrel_pid=
tell_end "$code"
