#!/usr/bin/env bash
# CPU time and memory of the whole kandrel program while a plugin sends 60 lines per second.
#   bench/program/run.sh [--idle] KANDREL PLUGIN_SIMULATOR FAKE_SIMULATOR [SECONDS]
# With --idle, neither the simulator nor the plugin runs: the program only looks for them
# (target: under 0.3 % of one core).
# Starts the simulator stand-in (as "Omsi.exe", so the reader attaches to it, as it does while the
# plugin runs inside the simulator) and kandrel from a program folder of its own (offscreen unless
# QT_QPA_PLATFORM says otherwise), lets the plugin stand-in connect, measures user + system time of the kandrel process
# over the run, reports it as a share of one core next to the resident memory, and ends kandrel
# through "beenden.anfrage". Target: under 1 % of one core.
set -euo pipefail

idle=false
if [[ ${1:-} == --idle ]]; then
  idle=true
  shift
fi
kandrel=$(realpath "$1")
plugin=$(realpath "$2")
simulator=$(realpath "$3")
seconds=${4:-60}
rate=60

folder=$(mktemp -d)
cleanup() {
  [[ -n ${plugin_pid:-} ]] && kill "$plugin_pid" 2>/dev/null || true
  [[ -n ${kandrel_pid:-} ]] && kill "$kandrel_pid" 2>/dev/null || true
  [[ -n ${simulator_pid:-} ]] && kill "$simulator_pid" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT

cp "$kandrel" "$folder/kandrel"
if ! $idle; then
  cp "$simulator" "$folder/Omsi.exe"
  "$folder/Omsi.exe" --stay </dev/null >"$folder/simulator.log" 2>&1 &
  simulator_pid=$!
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$folder/kandrel" >"$folder/kandrel.log" 2>&1 &
kandrel_pid=$!

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$kandrel_pid/stat"; }
status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$kandrel_pid/status"; }

if ! $idle; then
  "$plugin" --rate "$rate" --lines $(((seconds + 10) * rate)) >"$folder/plugin.log" 2>&1 &
  plugin_pid=$!
fi

# Start-up and the first lines are not part of the steady state.
sleep 5
ticks_per_second=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_time=$(date +%s.%N)
rss_kb=$(status_kb VmRSS)
peak_kb=$(status_kb VmHWM)

if $idle; then
  setting="idle, no simulator"
  target=0.3
else
  kill -0 "$plugin_pid" 2>/dev/null || { echo "the plugin stand-in ended early:"; cat "$folder/plugin.log"; exit 1; }
  kill -0 "$simulator_pid" 2>/dev/null || { echo "the simulator stand-in ended early:"; cat "$folder/simulator.log"; exit 1; }
  setting="plugin at $rate lines/s"
  target=1
fi

awk -v ticks=$((end_ticks - start_ticks)) -v hz="$ticks_per_second" -v t0="$start_time" -v t1="$end_time" \
    -v rss="$rss_kb" -v peak="$peak_kb" -v setting="$setting" -v target="$target" 'BEGIN {
  wall = t1 - t0; cpu = ticks / hz
  printf "kandrel, %s, %.1f s: CPU %.2f s = %.2f %% of one core (target < %s %%)\n", setting, wall, cpu, 100 * cpu / wall, target
  printf "resident memory %.1f MiB (peak %.1f MiB)\n", rss / 1024, peak / 1024
}'

touch "$folder/beenden.anfrage"
for _ in $(seq 50); do kill -0 "$kandrel_pid" 2>/dev/null || break; sleep 0.1; done
if wait "$kandrel_pid"; then echo "kandrel ended with exit code 0"; else echo "kandrel ended with exit code $?"; exit 1; fi
kandrel_pid=
