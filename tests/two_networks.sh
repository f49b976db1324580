#!/bin/sh
# Runs a command in a network namespace of its own with two networks, as on a PC with a VPN
# client: "vpn0" (10.8.0.2/24) carries the route to the internet, "home0" (192.168.1.20/24) the
# home network the phone is in. Each is one end of a veth pair. Needs root, or unprivileged user
# namespaces (the command then runs as root of a user namespace of its own).
#   two_networks.sh COMMAND [ARGUMENTS...]
set -eu
[ "$(id -u)" = 0 ] || own_user=--map-root-user
exec unshare ${own_user:-} --net sh -c '
  set -e
  PATH=$PATH:/usr/sbin:/sbin
  ip link set lo up
  for network in vpn0=10.8.0.2 home0=192.168.1.20; do
    name=${network%%=*}
    ip link add "$name" type veth peer name "$name-peer"
    ip addr add "${network#*=}/24" dev "$name"
    ip link set "$name" up
    ip link set "$name-peer" up
  done
  ip route add default via 10.8.0.1 dev vpn0
  exec "$@"' sh "$@"
