#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless inside
# a private network namespace with only loopback up: no test can reach this
# machine's real interfaces. Tests that need simulated modules make their own
# namespaces from in there and remove them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build-test"

ns="kalmo-suite-$$"
cleanup() { ip netns delete "$ns" 2>/dev/null || true; }
trap cleanup EXIT
ip netns add "$ns"
ip -n "$ns" link set lo up

runtime=$(mktemp -d)
chmod 700 "$runtime"
ip netns exec "$ns" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    ctest --test-dir "$here/build-test" --output-on-failure -j2 "$@"
