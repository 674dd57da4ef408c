#!/usr/bin/env bash
# Start-up time, idle load and peak memory of the app in a window under Xvfb
# (Debian package xvfb), each beside a bare SDL program that opens a window,
# loads the same face (the one the build cut, else fontconfig's) and presents
# once (bench_bare_window); the headless
# start beside the same program on SDL's offscreen video driver; and the CPU
# of a steady title frame, game frame and fade frame.
# Builds nothing: first `cmake --preset bench && cmake --build --preset bench`.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]      (default build/bench, 7 runs)
#
# Start-up in a window is wall time from just before exec to the first
# present; each program prints the clock at its present ("first-frame-ns"),
# the app when PUSHFOLD_BENCH_FIRST_FRAME is set. Headless start-up is wall
# time from exec to exit: the app runs a one-frame script, the bare program
# presents once offscreen. The two alternate, and the medians are compared.
# Targets (ratios to the bare program): window start <= 1.1, headless start
# <= 1.2, peak memory <= 2; steady frame <= 2 ms CPU; idle <= 2 %.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
runs=${2:-7}
app=$build/src/app/pushfold
bare=$build/bench/bench_bare_window
frame=$build/bench/bench_title_frame
for program in "$app" "$bare" "$frame"; do
    [ -x "$program" ] || { echo "startup.sh: $program is missing; build the bench preset first" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is not installed" >&2; exit 1; }
# The app opens the face the build cut when there is one: so does the floor.
face=$build/assets/Font/Regular.otf
if [ -f "$face" ]; then
    bareFont=(--font "$face")
    echo "face: $face, opened by both"
else
    bareFont=()
    echo "face: fontconfig's choice, opened by both (the build cut none)"
fi
bare_window() { "$bare" "${bareFont[@]}" "$@"; }

work=$(mktemp -d)
xvfb=""
appPid=""
cleanup() {
    [ -n "$appPid" ] && kill "$appPid" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=""
for n in $(seq 150 199); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "startup.sh: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

# Milliseconds from exec to the first present of one run of "$@".
first_frame_ms() {
    local start stop
    start=$(date +%s%N)
    "$@" 2>"$work/err" >/dev/null || { cat "$work/err" >&2; return 1; }
    stop=$(sed -n 's/^first-frame-ns //p' "$work/err" | head -n1)
    [ -n "$stop" ] || { echo "startup.sh: no first-frame line from $1" >&2; cat "$work/err" >&2; return 1; }
    echo $(( (stop - start) / 1000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m/1000}'; }

# One unmeasured run of each warms the page cache and fontconfig's cache.
first_frame_ms bare_window >/dev/null
PUSHFOLD_BENCH_FIRST_FRAME=quit first_frame_ms "$app" --data-dir "$work/data" >/dev/null
: >"$work/bare.us"
: >"$work/app.us"
for _ in $(seq "$runs"); do
    first_frame_ms bare_window >>"$work/bare.us"
    PUSHFOLD_BENCH_FIRST_FRAME=quit first_frame_ms "$app" --data-dir "$work/data" >>"$work/app.us"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
bareMs=$(median <"$work/bare.us")
appMs=$(median <"$work/app.us")
echo "start-up to first present in a window (median of $runs): app $appMs ms, bare SDL $bareMs ms, ratio $(ratio "$appMs" "$bareMs") (target <= 1.1)"

# Headless: exec to exit, the app over one frame, the bare program offscreen.
wall_us() {
    local start stop
    start=$(date +%s%N)
    "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; return 1; }
    stop=$(date +%s%N)
    echo $(( (stop - start) / 1000 ))
}
echo "frames 1" >"$work/one-frame.pf"
headless_app() { "$app" --headless --data-dir "$work/data" --script "$work/one-frame.pf"; }
headless_bare() { SDL_VIDEODRIVER=offscreen bare_window; }
headless_bare >/dev/null 2>&1
headless_app >/dev/null 2>&1
: >"$work/bare-headless.us"
: >"$work/app-headless.us"
for _ in $(seq "$runs"); do
    wall_us headless_bare >>"$work/bare-headless.us"
    wall_us headless_app >>"$work/app-headless.us"
done
bareHeadlessMs=$(median <"$work/bare-headless.us")
appHeadlessMs=$(median <"$work/app-headless.us")
echo "headless start, exec to exit after the first frame (median of $runs): app $appHeadlessMs ms, bare SDL offscreen $bareHeadlessMs ms, ratio $(ratio "$appHeadlessMs" "$bareHeadlessMs") (target <= 1.2)"

# Idle: the title after its fade-in, untouched for 10 s.
"$app" --data-dir "$work/data" 2>"$work/app.log" &
appPid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$appPid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
hz=$(getconf CLK_TCK)
idle=$(awk -v d=$((after - before)) -v hz="$hz" 'BEGIN {printf "%.2f", d / hz / 10 * 100}')
appPeak=$(awk '/^VmHWM:/ {print $2}' "/proc/$appPid/status")
kill "$appPid"
wait "$appPid" 2>/dev/null || true
appPid=""
echo "idle on the title for 10 s: $idle % of one core (target <= 2 %)"

bare_window 0.5 2>"$work/bare.err" >/dev/null
barePeak=$(sed -n 's/^peak-kb //p' "$work/bare.err")
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
echo "peak memory in a window (VmHWM): app $(mib "$appPeak") MiB, bare SDL $(mib "$barePeak") MiB, ratio $(ratio "$appPeak" "$barePeak") (target <= 2)"

csv=$("$frame" --benchmark_format=csv 2>/dev/null)
cpu() { echo "$csv" | awk -F, -v name="\"$1/process_time\"" '$1 == name {printf "%.3f", $4}'; }
echo "steady frame, 1280 x 720, software renderer: stand-in title $(cpu BM_StandInTitleFrame) ms CPU (target <= 2 ms);" \
    "with a full-screen background $(cpu BM_StandInWithBackgroundFrame) ms; real title $(cpu BM_RealTitleFrame) ms (target <= 1.5);" \
    "game $(cpu BM_RealGameFrame) ms (target <= 1.2); fade to the result $(cpu BM_FadeFrame) ms; result $(cpu BM_ResultFrame) ms (target <= 1.2)"
echo "steady frame, 1920 x 1080: real title $(cpu BM_RealTitleFrame1080) ms (target <= 3.75); game $(cpu BM_RealGameFrame1080) ms" \
    "(target <= 3); result $(cpu BM_ResultFrame1080) ms (target <= 3)"
