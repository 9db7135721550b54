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

# The normal suite is built at -O1 without debug information: the same
# definitions as the program's own build (scripts/build.sh, RelWithDebInfo) at
# well under half its compile and link time; the sanitizer stage keeps line
# tables (-g1) for its reports. Unity builds compile each library's files as a
# few large units.
test_build=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DCMAKE_UNITY_BUILD=ON)

# Each stage's build and test commands. Presets are read from the source folder,
# so those run from there. The normal stage builds what its tests run first; the
# rest of that build (the program, benchmarks, tools) still has to compile, and
# is built beside its tests with the next stage.
build_normal() {
    cmake -S "$here" -B "$here/build-test" -G Ninja "${test_build[@]}" >/dev/null
    cmake --build "$here/build-test" --target kalmo_tests
}
build_normal_rest() { cmake --build "$here/build-test"; }
test_normal() { in_namespace ctest --test-dir "$here/build-test" --output-on-failure -j2 "$@"; }
build_sanitize() { cd "$here" && cmake --preset sanitize >/dev/null && cmake --build --preset sanitize; }
# Reports end the process with an error (halt_on_error, abort_on_error), so
# the test that met one fails; the preset carries the sanitizer options.
test_sanitize() { cd "$here" && in_namespace ctest --preset sanitize "$@"; }
build_fuzz() { cd "$here" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz; }
test_fuzz() { cd "$here" && in_namespace ctest --preset fuzz "$@"; }

for s in $stages; do
    case $s in
    normal | sanitize | fuzz) ;;
    *) echo "unknown stage $s (normal, sanitize, fuzz)" >&2; exit 2 ;;
    esac
done
read -ra order <<<"$stages"

# While one stage's tests run (they mostly wait on sockets, serial lines and
# time-outs), the next stage builds beside them at the lowest priority, so the
# tests keep the processors whenever they need them. Its output is shown when
# the stage comes up.
ahead_pid= ahead_log=
start_ahead() {
    ahead_log=$(mktemp)
    local rest=
    [[ $2 == normal ]] && rest="$(declare -f build_normal_rest); build_normal_rest;"
    setsid nice -n 19 bash -c "set -euo pipefail; $(declare -p here test_build); $rest $(declare -f "build_$1"); build_$1; echo \$SECONDS >$ahead_log.took" \
        >"$ahead_log" 2>&1 &
    ahead_pid=$!
}
stop_ahead() {
    [[ -n $ahead_pid ]] && kill -- "-$ahead_pid" 2>/dev/null || true
}
trap 'stop_ahead; cleanup' EXIT

timings=()
begun=$SECONDS
for i in "${!order[@]}"; do
    s=${order[$i]}
    echo "=== $s"
    if [[ -n $ahead_pid ]]; then
        # Built beside the previous tests: wait for it to end and show it.
        rc=0
        wait "$ahead_pid" || rc=$?
        ahead_pid=
        cat "$ahead_log"
        ((rc == 0)) || exit "$rc"
        built="$(<"$ahead_log.took") s beside the tests before"
        rm -f "$ahead_log" "$ahead_log.took"
    else
        started=$SECONDS
        (build_"$s")
        built="$((SECONDS - started)) s"
    fi
    next=${order[$((i + 1))]:-}
    [[ -z $next ]] || start_ahead "$next" "$s"
    started=$SECONDS
    (test_"$s" "$@")
    tested=$((SECONDS - started))
    timings+=("$s: build $built, tests $tested s")
    echo "=== $s: build $built, tests $tested s"
done
printf '%s\n' "${timings[@]}" "whole command: $((SECONDS - begun)) s"
