#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on a copy of its seed corpus; a
# crash, sanitizer report, leak or time-out fails the run and leaves the
# input in build/fuzz/artifacts/. Builds nothing: first
# `cmake --preset fuzz && cmake --build --preset fuzz`.
#
#   fuzz/run.sh [SECONDS] [TARGET...]     (default 5 s each, every target)
#
# For a longer hunt, give more seconds (fuzz/run.sh 3600 template), or run a
# target by hand with its own corpus folder kept between runs:
#   build/fuzz/fuzz/fuzz_template -max_total_time=3600 my-corpus fuzz/corpus/template
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(template archive script store)
build=build/fuzz
artifacts=$build/artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in "${targets[@]}"; do
    program=$build/fuzz/fuzz_$target
    [ -x "$program" ] || { echo "fuzz/run.sh: $program is missing; build the fuzz preset first" >&2; exit 1; }
    corpus=$work/$target
    mkdir -p "$corpus"
    seeds=fuzz/corpus/$target
    [ -d "$seeds" ] || seeds=$build/fuzz/corpus/$target
    cp -r "$seeds"/. "$corpus"/
    log=$work/$target.log
    if "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz $target: ${runs:-?} runs in ${seconds} s, $(( ${runs:-0} / seconds )) per second, no crash"
    else
        echo "fuzz $target: FAILED; the input is in $artifacts/, the report follows" >&2
        grep -v '^#' "$log" | tail -n 60 >&2
        status=1
    fi
done
exit $status
