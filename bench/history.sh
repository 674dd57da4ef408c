#!/usr/bin/env bash
# Peak memory of the app and of the history export at 1,000, 100,000 and
# 1,000,000 judged hands. The app starts headless on each folder, opens the
# statistics screen and then the mistakes drill's first hand; the export
# prints every hand as CSV. Targets: the app's peak grows by at most 10 MB
# from 1,000 to 1,000,000 hands, and the export's stays flat (it streams).
# Builds nothing: first `cmake --preset bench && cmake --build --preset bench`.
#
#   bench/history.sh [BUILD_DIR]      (default build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
app=$build/src/app/pushfold
cli=$build/src/app/pushfold-cli
maker=$build/bench/bench_history
for program in "$app" "$cli" "$maker"; do
    [ -x "$program" ] || { echo "history.sh: $program is missing; build the bench preset first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/open.pf" <<'SCRIPT'
wait 1
tap Popup_SelectLanguage/English/ClickTarget
wait 0.5
tap Popup_SelectLanguage/ButtonOK/ClickTarget
wait 0.5
tap Top/ButtonStatistics/ClickTarget
wait 1
text Summary/All
tap BackButton/ClickTarget
wait 1
tap Top/ButtonMistakes/ClickTarget
wait 3
layout
SCRIPT

peak() {  # the peak resident size in KiB of the command that follows
    /usr/bin/time -f %M -o "$work/peak" "$@" >"$work/out" 2>"$work/err" || {
        echo "history.sh: $* failed:" >&2
        cat "$work/err" >&2
        exit 1
    }
    cat "$work/peak"
}

printf '%-10s %14s %16s %16s\n' hands "app peak KiB" "export peak KiB" "export bytes"
for hands in 1000 100000 1000000; do
    data=$work/data-$hands
    PUSHFOLD_BENCH_MAKE_HISTORY="$data:$hands" "$maker"
    appPeak=$(peak "$app" --headless --seed 1 --data-dir "$data" --script "$work/open.pf")
    grep -q "hands" "$work/out" || { echo "history.sh: the statistics did not open" >&2; cat "$work/out" >&2; exit 1; }
    exportPeak=$(peak "$cli" history --csv --data-dir "$data")
    printf '%-10s %14s %16s %16s\n' "$hands" "$appPeak" "$exportPeak" "$(stat -c %s "$work/out")"
    eval "app_$hands=$appPeak; export_$hands=$exportPeak"
    rm -rf "$data"
done
appGrowth=$((app_1000000 - app_1000))
exportGrowth=$((export_1000000 - export_1000))
echo "app peak growth 1k -> 1M: $appGrowth KiB (target <= 10240)"
echo "export peak growth 1k -> 1M: $exportGrowth KiB"
[ "$appGrowth" -le 10240 ] || { echo "history.sh: the app's peak grew past 10 MB" >&2; exit 1; }
