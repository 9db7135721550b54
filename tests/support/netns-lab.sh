#!/usr/bin/env bash
# A private network of namespaces for the configurator and simulated modules, so
# that no search ever broadcasts on this machine's real interfaces.
#
#   netns-lab.sh up PREFIX ADDRESS/BITS COUNT  namespace PREFIX-cfg with a bridge at
#                                              ADDRESS, and COUNT module namespaces
#                                              PREFIX-m1.. joined to it by veth pairs;
#                                              ADDRESS "none": PREFIX-cfg alone, with
#                                              only lo (a network that cannot send)
#   netns-lab.sh addr NAMESPACE ADDRESS/BITS   gives a module namespace one more address
#   netns-lab.sh down PREFIX                   deletes every namespace PREFIX-*
#
# Every namespace but a "none" one has lo up and a default route, without which a broadcast to
# 255.255.255.255 cannot be sent. Needs root (or CAP_NET_ADMIN and CAP_SYS_ADMIN).
set -euo pipefail

up() {
    local prefix=$1 address=$2 count=$3
    local cfg="$prefix-cfg"
    ip netns add "$cfg"
    ip -n "$cfg" link set lo up
    [[ $address == none ]] && return 0
    ip -n "$cfg" link add br0 type bridge
    ip -n "$cfg" link set br0 up
    ip -n "$cfg" addr add "$address" brd + dev br0
    ip -n "$cfg" route add default dev br0
    for ((i = 1; i <= count; i++)); do
        local ns="$prefix-m$i"
        ip netns add "$ns"
        ip -n "$ns" link set lo up
        ip -n "$ns" link add lan0 type veth peer name "m$i" netns "$cfg"
        ip -n "$cfg" link set "m$i" master br0
        ip -n "$cfg" link set "m$i" up
        ip -n "$ns" link set lan0 up
        ip -n "$ns" route add default dev lan0
    done
}

addr() {
    ip -n "$1" addr add "$2" brd + dev lan0
}

down() {
    local prefix=$1 ns
    for ns in $(ip netns list | awk '{print $1}'); do
        if [[ $ns == "$prefix"-* ]]; then
            ip netns delete "$ns" || true
        fi
    done
}

command=${1:-}
shift || true
case $command in
    up) up "$@" ;;
    addr) addr "$@" ;;
    down) down "$@" ;;
    *) echo "usage: $0 up PREFIX ADDRESS/BITS COUNT | addr NAMESPACE ADDRESS/BITS | down PREFIX" >&2; exit 2 ;;
esac
