#!/usr/bin/env bash
# Demo without hardware: the configurator and simulated modules, all inside private
# network namespaces, so the search never broadcasts on this machine's network.
#   - namespace <prefix>-cfg: the configurator;
#   - namespace <prefix>-m1: the modules of sim/examples/lan-site.txt;
#   - namespace <prefix>-m2: the misbehaving modules of sim/examples/lan-faults.txt;
#   - a relay module on a pseudo-terminal, when kalmo-sim has its serial mode.
# Choose "komunikacja w lokalnej sieci IP" on "Tryb połączenia" and press
# "WYSZUKIWANIE MODUŁÓW". To watch a module's traffic, pick "Salon parter", press
# "Uruchom diagnostykę wybranego modułu ..." and there "Uruchom": the polls of its
# Modbus master, and the writes of the pages once you are connected, come in
# decoded; "Zatrzymaj" stops them. Closing the configurator removes everything.
# Needs root (namespaces) and a display.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "The demo shows the configurator's window: start it from a desktop session." >&2
    exit 1
fi

lab="$here/tests/support/netns-lab.sh"
sim="$here/build/sim/kalmo-sim"
prefix="kdemo$$"
logs=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    bash "$lab" down "$prefix"
    echo "Simulator logs: $logs"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

bash "$lab" up "$prefix" 10.77.0.1/24 2
for address in 10.77.0.11 10.77.0.12 10.77.0.13 10.77.0.14; do
    bash "$lab" addr "$prefix-m1" "$address/24"
done
for address in 10.77.0.21 10.77.0.22 10.77.0.23 10.77.0.14; do
    bash "$lab" addr "$prefix-m2" "$address/24"
done
ip netns exec "$prefix-m1" "$sim" lan --modules-file "$here/sim/examples/lan-site.txt" >"$logs/lan-site.log" 2>&1 &
pids+=($!)
ip netns exec "$prefix-m2" "$sim" lan --modules-file "$here/sim/examples/lan-faults.txt" >"$logs/lan-faults.log" 2>&1 &
pids+=($!)
echo "LAN modules: 10.77.0.11-14 (site) and 10.77.0.21-23 (faults); logs in $logs"

if "$sim" --help | grep -q '^  serial '; then
    # The relay module reads commands from its standard input: keep it open.
    mkfifo "$logs/serial.in"
    exec 3<>"$logs/serial.in"
    ip netns exec "$prefix-cfg" "$sim" serial <&3 >"$logs/serial.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        grep -q '^Port:' "$logs/serial.log" 2>/dev/null && break
        sleep 0.1
    done
    echo "Relay module on $(grep -m1 '^Port:' "$logs/serial.log" || echo 'a pseudo-terminal (see serial.log)')"
fi

ip netns exec "$prefix-cfg" "$here/build/src/kalmo-konfigurator"
