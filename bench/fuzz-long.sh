#!/usr/bin/env bash
# Long fuzz runs: every target of the fuzz build (or those named) to a number of
# executions, then one line per target with its executions, time, corpus size and
# findings. Runs inside a private network namespace (the discovery target binds
# the search ports). Needs root for the namespace, like the test command.
#
#   bench/fuzz-long.sh [-runs N] [-parallel P] [-resume] [target...]
#
# Defaults: 10 000 000 executions per target, one target at a time (P targets
# at once on P cores). Findings are kept as build-fuzz/fuzz-long/<target>/crash-*
# (or leak-, timeout-, oom-); the script exits 1 when there is any.
#
# -resume continues a target's campaign instead of starting it afresh: the run
# starts from the inputs the earlier runs found, its executions are added to
# theirs (build-fuzz/fuzz-long/<target>/executions), and it stops when the
# campaign as a whole has reached N. A run that was interrupted counts what it
# had executed when it stopped.
#
# Allocation stacks are not recorded (malloc_context_size=0): unwinding on
# every allocation costs a fifth of the speed. A finding still names where it
# happened; run the target on its file to see where the memory came from.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=10000000
parallel=1
resume=0
targets=()
while (($#)); do
    case $1 in
    -runs) runs=$2; shift 2 ;;
    -parallel) parallel=$2; shift 2 ;;
    -resume) resume=1; shift ;;
    *) targets+=("$1"); shift ;;
    esac
done

if [[ ${KALMO_FUZZ_IN_NAMESPACE:-} != 1 ]]; then
    (cd "$here" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz >/dev/null)
    resumeOption=()
    ((resume)) && resumeOption=(-resume)
    exec unshare -n env KALMO_FUZZ_IN_NAMESPACE=1 "$0" -runs "$runs" -parallel "$parallel" "${resumeOption[@]}" "${targets[@]}"
fi
ip link set lo up

build=$here/build-fuzz
if ((${#targets[@]} == 0)); then
    for binary in "$build"/fuzz/fuzz_*; do
        name=${binary##*/fuzz_}
        [[ -x $binary && -d $here/fuzz/corpus/$name ]] && targets+=("$name")
    done
fi

# Executions a log shows: the final statistics, or the last progress line of a run
# that was cut off before it could print them.
executed() {
    local count
    count=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$1" | tail -1 | grep -o '[0-9]*$') ||
        count=$(grep -Eo '^#[0-9]+' "$1" | tail -1 | tr -d '#') || count=0
    echo "${count:-0}"
}

one() {
    local name=$1 work=$build/fuzz-long/$1 started=$SECONDS status=0 earlier=0
    if ((resume)); then
        [[ -f $work/executions ]] && earlier=$(<"$work/executions")
        # A run that was killed before it was counted still counts.
        if [[ -f $work/log && ! -f $work/log.counted ]]; then
            earlier=$((earlier + $(executed "$work/log")))
        fi
        if [[ -f $work/log && ! -f $work/log.appended ]]; then
            cat "$work/log" >>"$work/earlier.log"
            touch "$work/log.appended"
        fi
    else
        rm -rf "$work"
    fi
    mkdir -p "$work"
    local left=$((runs - earlier)) execs=$earlier
    if ((left > 0)); then
        rm -f "$work/log" "$work/log.counted" "$work/log.appended"
        KALMO_FUZZ_KEEP_NEW=$resume ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0} \
            "$here/fuzz/run-target.sh" "$build/fuzz/fuzz_$name" "$here/fuzz/corpus/$name" "$work" \
            -runs="$left" >"$work/log" 2>&1 || status=$?
        execs=$(($(executed "$work/log") + earlier))
    fi
    local findings corpus
    echo "$execs" >"$work/executions"
    touch "$work/log.counted"
    findings=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    corpus=$(find "$work/new" -type f 2>/dev/null | wc -l)
    printf '%-12s executions %10s  seconds %5s  new inputs %5s  findings %s  exit %s\n' \
        "$name" "$execs" "$((SECONDS - started))" "$corpus" "$findings" "$status"
}
export -f one executed
export here build runs resume

summary=$build/fuzz-long/summary.txt
mkdir -p "$build/fuzz-long"
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'one {}' | tee "$summary"
if grep -Eq 'findings [1-9]|exit [1-9]' "$summary"; then
    echo "findings: see $build/fuzz-long/<target>/" >&2
    exit 1
fi
