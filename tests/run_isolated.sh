#!/bin/sh
# Runs a test command in PID, mount and network namespaces of its own: it sees, and can signal,
# only the processes it starts (a simulator the developer plays meanwhile stays out of reach), and
# Kandrel's fixed ports are its own. Needs root, or unprivileged user namespaces (then the command
# runs as root of a user namespace of its own).
#   run_isolated.sh COMMAND [ARGUMENTS...]
set -eu
[ "$(id -u)" = 0 ] || own_user=--map-root-user
# The shell stays the namespace's first process, so that it reaps orphans (a zombie named like the
# simulator would still be listed); the namespace ends with it, and it with this script's process.
exec unshare ${own_user:-} --net --pid --fork --kill-child --mount-proc \
  sh -c 'PATH=$PATH:/usr/sbin:/sbin && ip link set lo up && "$@"' sh "$@"
