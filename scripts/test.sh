#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless inside
# a private network namespace with only loopback up: no test can reach this
# machine's real interfaces. Tests that need simulated modules make their own
# namespaces from in there and remove them.
#
# Three stages, each timed: the suite in the normal build; the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer (preset "sanitize"), where
# any report fails its test; and every fuzz target for a few seconds on its
# committed corpus (preset "fuzz"). KALMO_TEST_STAGES chooses some of them, e.g.
# KALMO_TEST_STAGES=normal. Arguments go to ctest in every stage.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
stages=${KALMO_TEST_STAGES:-normal sanitize fuzz}
"$here/scripts/install-deps.sh"

# A run that was killed outright could not remove its namespace: remove those
# whose run is gone before making this one's.
for stale in $(ip netns list | grep -o '^kalmo-suite-[0-9]*'); do
    kill -0 "${stale#kalmo-suite-}" 2>/dev/null || ip netns delete "$stale"
done
ns="kalmo-suite-$$"
runtime=$(mktemp -d)
cleanup() {
    ip netns delete "$ns" 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
ip netns add "$ns"
ip -n "$ns" link set lo up
chmod 700 "$runtime"

in_namespace() {
    ip netns exec "$ns" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$@"
}

timings=()
stage() {
    local name=$1 started=$SECONDS
    shift
    echo "=== $name"
    "$@"
    timings+=("$name: $((SECONDS - started)) s")
    echo "=== $name took $((SECONDS - started)) s"
}

normal() {
    "$here/scripts/build.sh" "$here/build-test"
    in_namespace ctest --test-dir "$here/build-test" --output-on-failure -j2 "$@"
}

# Presets are read from the source folder, so these run from there.
sanitize() {
    (cd "$here" && cmake --preset sanitize >/dev/null && cmake --build --preset sanitize)
    # Reports end the process with an error (halt_on_error, abort_on_error), so
    # the test that met one fails; the preset carries the sanitizer options.
    (cd "$here" && in_namespace ctest --preset sanitize "$@")
}

fuzz() {
    (cd "$here" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz)
    (cd "$here" && in_namespace ctest --preset fuzz "$@")
}

for s in $stages; do
    case $s in
    normal | sanitize | fuzz) stage "$s" "$s" "$@" ;;
    *) echo "unknown stage $s (normal, sanitize, fuzz)" >&2; exit 2 ;;
    esac
done
printf '%s\n' "${timings[@]}"
