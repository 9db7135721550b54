#!/usr/bin/env bash
# Long fuzz runs: every target of the fuzz build (or those named) to a number of
# executions, then one line per target with its executions, time, corpus size and
# findings. Runs inside a private network namespace (the discovery target binds
# the search ports). Needs root for the namespace, like the test command.
#
#   bench/fuzz-long.sh [-runs N] [-parallel P] [target...]
#
# Defaults: 10 000 000 executions per target, one target at a time (P targets
# at once on P cores). Findings are kept as build-fuzz/fuzz-long/<target>/crash-*
# (or leak-, timeout-, oom-); the script exits 1 when there is any.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=10000000
parallel=1
targets=()
while (($#)); do
    case $1 in
    -runs) runs=$2; shift 2 ;;
    -parallel) parallel=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done

if [[ ${KALMO_FUZZ_IN_NAMESPACE:-} != 1 ]]; then
    (cd "$here" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz >/dev/null)
    exec unshare -n env KALMO_FUZZ_IN_NAMESPACE=1 "$0" -runs "$runs" -parallel "$parallel" "${targets[@]}"
fi
ip link set lo up

build=$here/build-fuzz
if ((${#targets[@]} == 0)); then
    for binary in "$build"/fuzz/fuzz_*; do
        name=${binary##*/fuzz_}
        [[ -x $binary && -d $here/fuzz/corpus/$name ]] && targets+=("$name")
    done
fi

one() {
    local name=$1 work=$build/fuzz-long/$1 started=$SECONDS status=0
    rm -rf "$work"
    mkdir -p "$work"
    "$here/fuzz/run-target.sh" "$build/fuzz/fuzz_$name" "$here/fuzz/corpus/$name" "$work" \
        -runs="$runs" >"$work/log" 2>&1 || status=$?
    local execs findings corpus
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/log" | tail -1 | grep -o '[0-9]*$' || echo 0)
    findings=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    corpus=$(find "$work/new" -type f | wc -l)
    printf '%-12s executions %10s  seconds %5s  new inputs %5s  findings %s  exit %s\n' \
        "$name" "$execs" "$((SECONDS - started))" "$corpus" "$findings" "$status"
}
export -f one
export here build runs

summary=$build/fuzz-long/summary.txt
mkdir -p "$build/fuzz-long"
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'one {}' | tee "$summary"
if grep -Eq 'findings [1-9]|exit [1-9]' "$summary"; then
    echo "findings: see $build/fuzz-long/<target>/" >&2
    exit 1
fi
