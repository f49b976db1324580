#!/usr/bin/env bash
# Installs what Kandrel needs, builds it and runs it.
#
#   scripts/run.sh                          demo: Kandrel with the stand-ins in build/demo/
#   scripts/run.sh --program-folder DIR     Kandrel in a real simulator folder, no stand-ins
#
# The demo plays a tour: the plugin simulator drives the bus along the route to its terminus (the
# simulator clock four times as fast, so the six stops take 36 s), the fake simulator process holds
# the driver record (a tour is completed every 20 s), the career application stand-in hands out the
# job and reads Kandrel's files, and a remote device asks for the main display and sells a ticket.
# With a display the overlay appears and the demo runs until Kandrel ends (Ctrl-C asks it to; the
# overlay's "Finish the tour" finishes the job); without one Kandrel runs offscreen for --seconds
# (default 40) and the script says so. Kandrel writes the drive's report when it ends; the last two
# lines name the report and the logbook of all drives.
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$(pwd)

usage() {
  cat <<'EOF'
usage: scripts/run.sh [--seconds N]
       scripts/run.sh --program-folder DIR
  (no option)           run the demo with the stand-ins in build/demo/
  --seconds N           end the demo after N seconds (default: 40 without a display, else never)
  --program-folder DIR  copy Kandrel into the simulator's main folder DIR and run it there
EOF
}

fail() {
  echo "run.sh: $*" >&2
  exit 1
}

program_folder=""
demo_seconds=""
while [ $# -gt 0 ]; do
  case "$1" in
    --program-folder)
      [ $# -ge 2 ] || fail "--program-folder needs a folder"
      program_folder=$2
      shift 2
      ;;
    --seconds)
      [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || fail "--seconds needs a whole number above 0"
      demo_seconds=$2
      shift 2
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      usage >&2
      exit 2
      ;;
  esac
done

have_display() { [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; }

# A port is taken when something accepts a connection on it.
port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# The ports Kandrel serves (src/common/service_ports.h) and what each serves: "4040 (plugin feed)".
ports=()
port_roles=()
read_ports() {
  local port role
  while read -r port role; do
    ports+=("$port")
    port_roles+=("$port ($role)")
  done < <(cmake -P cmake/KandrelServicePorts.cmake)
  [ ${#ports[@]} -gt 0 ] || fail "no ports found in src/common/service_ports.h"
}

require_free_ports() {
  local port
  for port in "${ports[@]}"; do
    if port_taken "$port"; then
      fail "port $port is taken by another program (Kandrel needs ${ports[*]}). Is Kandrel already running? End that program and try again."
    fi
  done
}

all_ports_taken() {
  local port
  for port in "${ports[@]}"; do port_taken "$port" || return 1; done
}

if [ -n "$program_folder" ]; then
  [ -d "$program_folder" ] || fail "no such folder: $program_folder"
  have_display || fail "no display found (DISPLAY and WAYLAND_DISPLAY are empty): Kandrel's overlay needs one beside the simulator."
fi
scripts/install-deps.sh
read_ports
require_free_ports  # before a long build; again before Kandrel starts
build=build/release
tools=$build/tools
cmake --preset release >/dev/null
cmake --build --preset release -j "${KANDREL_BUILD_JOBS:-$(nproc)}" --target kandrel \
  $([ -z "$program_folder" ] && echo plugin_simulator remote_client career_app simulator_stand_in)
require_free_ports

if [ -n "$program_folder" ]; then
  # Kandrel's program folder is the folder of its executable.
  cp "$build/src/app/kandrel" "$program_folder/kandrel"
  echo "run.sh: Kandrel copied to $program_folder/kandrel; it ends when the career application asks it to"
  cd "$program_folder"
  exec ./kandrel
fi

# --- The demo with the stand-ins -------------------------------------------------------------

demo=$repository/build/demo
folder=$demo/program
rm -rf "$demo"
mkdir -p "$folder"
cp "$build/src/app/kandrel" "$folder/kandrel"
"$tools/career_app/career_app" prepare "$folder"

pids=()
kandrel_pid=""
stop_everything() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_everything EXIT

# Ctrl-C asks Kandrel to end the way the career application does; the loop below waits for it.
end_requested=""
request_end() {
  [ -z "$end_requested" ] || return 0
  end_requested=$SECONDS
  : >"$folder/beenden.anfrage"
  echo "run.sh: asked Kandrel to end (beenden.anfrage)"
}
trap request_end INT TERM

start_in_background() {
  "$@" 7>&- &
  pids+=($!)
}

# The fake simulator takes its commands on standard input, here a pipe the script keeps open on
# descriptor 7 (opened for reading and writing, so neither side waits for the other).
mkfifo "$demo/simulator-commands"
exec 7<>"$demo/simulator-commands"
"$tools/simulator_stand_in/Omsi.exe" <"$demo/simulator-commands" >"$demo/simulator-answers" 7>&- &
pids+=($!)
simulator() { echo "$*" >&7; }
# The bus stands where the demo's speed camera watches (tools/common/demo_route.h).
simulator position 3 512.25 -87.5

start_in_background "$tools/career_app/career_app" watch "$folder"

if have_display; then
  echo "run.sh: the overlay appears at the top right of the screen; Ctrl-C ends the demo"
else
  export QT_QPA_PLATFORM=offscreen
  demo_seconds=${demo_seconds:-40}
  echo "run.sh: no display found, so Kandrel runs offscreen and you will not see its overlay;"
  echo "run.sh: below is what the stand-ins see. The demo ends after $demo_seconds s."
fi
(cd "$folder" && exec ./kandrel --print-cockpit-code 7>&-) &
kandrel_pid=$!
pids+=("$kandrel_pid")

ready=""
for _ in $(seq 1 150); do
  kill -0 "$kandrel_pid" 2>/dev/null || break
  if all_ports_taken; then
    ready=yes
    break
  fi
  sleep 0.2
done
[ -n "$ready" ] || fail "Kandrel did not come up on its ports ${ports[*]}"
printf -v listening '%s, ' "${port_roles[@]}"
echo "run.sh: Kandrel listens on ${listening%, }"
echo "run.sh: open the cockpit address Kandrel printed above on a phone or tablet and type its pairing code"
start_in_background "$tools/plugin_simulator/plugin_simulator" --time-lapse 4 --end-at-terminus

remote() { "$tools/remote_client/remote_client" "$@" 2>&1 | sed 's/^/remote: /'; }
tours=0
started=$SECONDS
while kill -0 "$kandrel_pid" 2>/dev/null; do
  sleep 1
  elapsed=$((SECONDS - started))
  case "$elapsed" in
    8) remote infosMainAnzeige NaechsteHaltestelle ticket1 || true ;;
    30) remote infosMainAnzeige Uhrzeit Verspaetung || true ;;
  esac
  if [ $((elapsed % 20)) -eq 0 ]; then
    tours=$((tours + 1))
    simulator tours "$tours"
    echo "run.sh: the driver completed tour $tours in the simulator (the finish button accepts it now)"
  fi
  if [ -n "$demo_seconds" ] && [ "$elapsed" -ge "$demo_seconds" ]; then request_end; fi
  if [ -n "$end_requested" ] && [ $((SECONDS - end_requested)) -ge 10 ]; then
    echo "run.sh: Kandrel did not end within 10 s of beenden.anfrage; stopping it"
    kill "$kandrel_pid" 2>/dev/null || true
    break
  fi
done

status=0
wait "$kandrel_pid" || status=$?
echo "run.sh: Kandrel ended with exit code $status"
# The stand-ins end first, so that the paths are the last lines.
stop_everything
trap - EXIT
journal=$(ls -1 "$folder/reports/"*.journal 2>/dev/null | sort | tail -n 1)
report=${journal%.journal}.html
if [ -n "$journal" ] && [ -f "$report" ]; then
  echo "run.sh: the drive's report: $report"
  echo "run.sh: the logbook of all drives: $folder/reports/index.html"
else
  echo "run.sh: no tour report was written; $folder/kandrel.log tells why"
fi
exit "$status"
