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
# well under half its compile and link time. The sanitizer build is clang's, with
# line tables (-g1) for its reports and lld to link, unoptimised but for the
# libraries the fuzz targets run: those carry libFuzzer's coverage and are
# optimised, so the fuzz targets are linked from them rather than compiled once
# more. Unity builds compile each library's files as a few large units.
test_build=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DCMAKE_UNITY_BUILD=ON)

# Each stage's build and test commands, and the build folder it uses. Presets are
# read from the source folder, so those run from there. The normal stage builds
# what its tests run first; the rest of that build (the program, benchmarks,
# tools) still has to compile, and is built beside its tests.
build_normal() {
    cmake -S "$here" -B "$here/build-test" -G Ninja "${test_build[@]}" >/dev/null
    cmake --build "$here/build-test" --target kalmo_tests
}
build_normal_rest() { cmake --build "$here/build-test"; }
test_normal() { in_namespace ctest --test-dir "$here/build-test" --output-on-failure -j3 "$@"; }
build_sanitize() { cd "$here" && cmake --preset sanitize >/dev/null && cmake --build --preset sanitize; }
# Reports end the process with an error (halt_on_error, abort_on_error), so
# the test that met one fails; the preset carries the sanitizer options.
test_sanitize() { cd "$here" && in_namespace ctest --preset sanitize "$@"; }
build_fuzz() { cd "$here" && cmake --preset sanitize >/dev/null && cmake --build --preset sanitize-fuzz; }
test_fuzz() { cd "$here" && in_namespace ctest --preset sanitize-fuzz "$@"; }
tree_of() { [[ $1 == normal ]] && echo build-test || echo build-sanitize; }

for s in $stages; do
    case $s in
    normal | sanitize | fuzz) ;;
    *) echo "unknown stage $s (normal, sanitize, fuzz)" >&2; exit 2 ;;
    esac
done
read -ra order <<<"$stages"

# The builds after the first run beside it and beside the tests at the lowest
# priority, so the first build and the tests keep the processors whenever they
# need them (the tests mostly wait on sockets, serial lines and time-outs). The
# second stage's build begins with the first one's, unless they share a folder;
# each later one begins when the stage before it starts its tests. Their output
# is shown when their stage comes up.
declare -A ahead_pid=() ahead_log=()
begin_beside() { # <name> <function>...: the functions, one after another, in the background
    local name=$1 log
    shift
    log=$(mktemp)
    # setsid gives the job a session of its own, so that it can be stopped as a
    # whole; where the kernel groups processes by session for scheduling
    # (autogroup), the group's own nice value is what ranks it against the first
    # build and the tests, so the job sets that too.
    local body="echo 19 >/proc/self/autogroup 2>/dev/null || true; set -euo pipefail; $(declare -p here test_build);"
    for f in "$@"; do body+=" $(declare -f "$f"); $f;"; done
    setsid nice -n 19 bash -c "$body echo \$SECONDS >$log.took" >"$log" 2>&1 &
    ahead_pid[$name]=$! ahead_log[$name]=$log
}
# Waits for a build begun beside and shows its output; fails the run if it failed.
end_beside() {
    local name=$1 rc=0
    wait "${ahead_pid[$name]}" || rc=$?
    cat "${ahead_log[$name]}"
    ((rc == 0)) || exit "$rc"
    beside_took=$(<"${ahead_log[$name]}.took")
    rm -f "${ahead_log[$name]}" "${ahead_log[$name]}.took"
    unset "ahead_pid[$name]"
}
stop_beside() {
    local pid
    for pid in "${ahead_pid[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap 'stop_beside; cleanup' EXIT

timings=()
begun=$SECONDS
for i in "${!order[@]}"; do
    s=${order[$i]}
    next=${order[$((i + 1))]:-}
    echo "=== $s"
    if [[ -n ${ahead_pid[$s]:-} ]]; then
        end_beside "$s"
        built="$beside_took s beside the work before"
    else
        if [[ -n $next && $(tree_of "$next") != $(tree_of "$s") ]]; then
            begin_beside "$next" "build_$next"
        fi
        started=$SECONDS
        (build_"$s")
        built="$((SECONDS - started)) s"
    fi
    [[ -z $next || -n ${ahead_pid[$next]:-} ]] || begin_beside "$next" "build_$next"
    [[ $s != normal ]] || begin_beside normal_rest build_normal_rest
    started=$SECONDS
    (test_"$s" "$@")
    tested=$((SECONDS - started))
    if [[ $s == normal ]]; then
        end_beside normal_rest
    fi
    timings+=("$s: build $built, tests $tested s")
    echo "=== $s: build $built, tests $tested s"
done
printf '%s\n' "${timings[@]}" "whole command: $((SECONDS - begun)) s"
