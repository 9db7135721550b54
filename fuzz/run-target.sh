#!/usr/bin/env bash
# Runs one fuzz target on its committed corpus:
#   run-target.sh <target binary> <corpus folder> <work folder> [libFuzzer options...]
# New inputs go to the work folder (emptied first unless KALMO_FUZZ_KEEP_NEW=1, which
# continues from the inputs an earlier run found), never into the committed corpus; a
# finding is written there as crash-*/leak-*/timeout-* and the run fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
target=$1 corpus=$2 work=$3
shift 3
[[ ${KALMO_FUZZ_KEEP_NEW:-} == 1 ]] || rm -rf "$work/new"
mkdir -p "$work/new"
# Targets that keep their objects from one input to the next (a link that lists
# the ports, sockets bound once) turn off libFuzzer's per-input leak check in
# options/<name>: their state grows legitimately and the check would run after
# every input. Leaks still show when the run ends.
name=$(basename "$corpus")
options=()
[[ -f $here/options/$name ]] && read -ra options <"$here/options/$name"
exec "$target" "${options[@]}" -dict="$here/kalmo.dict" -artifact_prefix="$work/" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 "$@" "$work/new" "$corpus"
