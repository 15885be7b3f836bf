#!/usr/bin/env bash
# Builds the release preset and prints each performance figure against its goal: the
# benchmarks, and whole-process timings of the headless start, --version, the bot and the
# window's first frame. Every figure is the median of RUNS runs with their spread (min-max).
# Usage: tools/bench.sh [RUNS] (default 21); JOBS=N limits the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/bench.sh [RUNS]" >&2; exit 2; }

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

cmake --preset release >"$tmp/build.log" 2>&1 &&
    cmake --build --preset release -j "${JOBS:-$(nproc)}" >>"$tmp/build.log" 2>&1 ||
    { cat "$tmp/build.log" >&2; exit 1; }
build=$PWD/build/release
game=$build/skipstone

# "median (min-max)" of the numbers on standard input, with their unit.
summary() {
    sort -g | awk -v unit="$1" -v digits="${2:-1}" '
        { v[NR] = $1 }
        END {
            if (NR == 0) { print "no result"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            f = "%." digits "f"
            printf f " %s (" f "-" f ", %d runs)\n", m, unit, v[1], v[NR], NR
        }'
}

# The median alone, for comparing with a goal.
median() {
    awk '{ print $1 }' <<<"$1"
}

# One line: the figure, what was measured, the goal and whether it was met. The check is an
# awk condition on m, the median.
report() {
    local figure=$1 measured=$2 goal=$3 check=$4
    local verdict
    verdict=$(awk -v m="$(median "$measured")" "BEGIN { print (${check}) ? \"met\" : \"MISSED\" }")
    printf '%-44s %-34s goal %-14s %s\n' "$figure" "$measured" "$goal" "$verdict"
}

# Milliseconds of wall time of each of $runs runs of the command.
wall_ms() {
    for ((i = 0; i < runs; i++)); do
        local start=$EPOCHREALTIME
        "$@" >/dev/null 2>&1
        local stop=$EPOCHREALTIME
        awk -v a="$start" -v b="$stop" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'
    done
}

# A value of one benchmark from Google Benchmark's JSON, one line per repetition.
bench_values() {
    local name=$1 key=$2
    awk -v name="\"$name\"," -v key="\"$key\":" '
        $1 == "\"name\":" { current = $2 }
        $1 == "\"run_type\":" { iteration = $2 == "\"iteration\"," }
        $1 == key && current == name && iteration { sub(/,$/, "", $2); print $2 + 0 }
    ' "$tmp/bench.json"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"

repetitions=$((runs < 9 ? runs : 9))
"$build/bench/skipstone_bench" --benchmark_filter='BM_GeneratePlatformLongest|BM_PrefsSetInt' \
    --benchmark_repetitions="$repetitions" --benchmark_format=json >"$tmp/bench.json" 2>/dev/null
level=$(bench_values BM_GeneratePlatformLongest real_time | summary us)
report "level build with teardown, longest track" "$level" "<= 200 us" "m <= 200"
allocations=$(bench_values BM_GeneratePlatformLongest allocs_per_track | summary allocs 0)
report "  its allocations" "$allocations" "<= 1869" "m <= 1869"
prefs_median=$(bench_values BM_PrefsSetInt/iterations:100000 median_us | summary us 2)
report "prefs write median" "$prefs_median" "<= 15 us" "m <= 15"
prefs_p99=$(bench_values BM_PrefsSetInt/iterations:100000 p99_us | summary us 2)
report "prefs write p99" "$prefs_p99" "<= 100 us" "m <= 100"

printf 'frames 3\nquit\n' >"$tmp/start.script"
# Each run creates its store in a data directory of its own; naming it forks nothing.
fresh_runs=0
fresh_run() {
    fresh_runs=$((fresh_runs + 1))
    "$game" run --script "$tmp/start.script" --trace /dev/null --data-dir "$tmp/start-$fresh_runs"
}
start=$(wall_ms fresh_run | summary ms)
report "headless start (level 1, 3 frames, quit)" "$start" "<= 10 ms" "m <= 10"
version=$(wall_ms "$game" --version | summary ms)
report "skipstone --version" "$version" "-" "1"

# The sound of a 4 s run rendered offline: how long the whole run takes and how much it writes.
printf 'wait 4\nquit\n' >"$tmp/four.script"
audio_out() {
    "$game" run --script "$tmp/four.script" --trace /dev/null --data-dir "$tmp/audio" \
        --audio-out "$tmp/four.wav"
}
audio=$(wall_ms audio_out | summary ms)
report "run --audio-out of a 4 s run" "$audio" "-" "1"
# 48000 stereo 16-bit frames a second after the 44-byte header.
sound=$(($(stat -c %s "$tmp/four.wav") - 44))
sound=$(awk -v b="$sound" 'BEGIN { printf "%.3f s\n", b / 192000 }')
report "  its sound" "$sound" "4 s" "m == 4"

if command -v strace >/dev/null; then
    strace -f -o "$tmp/syncs" -e trace=fsync,fdatasync "$game" run --script "$tmp/start.script" \
        --trace /dev/null --data-dir "$tmp/synced" >/dev/null 2>&1
    syncs=$(grep -cE '^[0-9]+ +f(data)?sync\(' "$tmp/syncs" || true)
    report "syncs of a run that creates the store" "$syncs" "<= 2" "m <= 2"
fi

bot_runs=$((runs < 5 ? runs : 5))
for ((i = 0; i < bot_runs; i++)); do
    data=$(mktemp -d -p "$tmp")
    begin=$EPOCHREALTIME
    "$game" bot --levels 200 --data-dir "$data" >"$tmp/bot.jsonl"
    end=$EPOCHREALTIME
    awk -v a="$begin" -v b="$end" -F'"gameSeconds":' '
        { split($2, rest, /[,}]/); played += rest[1] }
        END { printf "%.0f\n", played / (b - a) }' "$tmp/bot.jsonl"
done >"$tmp/bot-speeds"
bot=$(summary x 0 <"$tmp/bot-speeds")
report "bot --levels 200, game time / wall time" "$bot" ">= 20000 x" "m >= 20000"

# The window's first frame: under Xvfb when there is one, else SDL's offscreen driver.
driver="SDL_VIDEODRIVER=offscreen"
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
    xvfb_pid=$!
    for ((i = 0; i < 100; i++)); do
        [ ! -s "$tmp/display" ] || break
        sleep 0.05
    done
    driver="DISPLAY=:$(cat "$tmp/display")"
fi
for ((i = 0; i < runs; i++)); do
    data=$(mktemp -d -p "$tmp")
    begin=$EPOCHREALTIME
    env "$driver" SKIPSTONE_QUIT_AFTER_FRAMES=1 "$game" play --data-dir "$data" 2>"$tmp/play.err" \
        >/dev/null || true
    shown=$(sed -n 's/^skipstone: frame 1 presented at \([0-9]*\) us.*/\1/p' "$tmp/play.err")
    [ -z "$shown" ] || awk -v a="$begin" -v b="$shown" 'BEGIN { printf "%.3f\n", b / 1000 - a * 1000 }'
done >"$tmp/frames"
frame=$(summary ms <"$tmp/frames")
report "first presented frame (${driver%%=*})" "$frame" "<= 150 ms" "m <= 150"

echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
