#!/usr/bin/env bash
# Builds the release preset and prints each performance figure against its goal: the
# benchmarks, and whole-process timings of the headless start, --version, the bot, the window's
# first frame and the window's CPU per menu frame, with the figures they are held against (an
# empty Godot 3 project's start, a bare SDL2 + GLES 3 program) where those can be had. Every
# figure is the median of RUNS runs with their spread (min-max).
# Usage: tools/bench.sh [--ci] [RUNS] (default 21); --ci also times .ci/run of a clean clone
# on two cores, which takes many minutes. JOBS=N limits the build's parallel jobs; CORES=LIST
# (as taskset takes it) keeps the build and every run on those cores. Run as root with apt-get
# at hand, it installs the Godot 3 server to measure its start.
set -euo pipefail
if [ -n "${CORES:-}" ] && [ "${SKIPSTONE_BENCH_CORES:-}" != "$CORES" ]; then
    SKIPSTONE_BENCH_CORES=$CORES exec taskset -c "$CORES" "$0" "$@"
fi
cd "$(dirname "$0")/.."
ci=0
if [ "${1:-}" = "--ci" ]; then
    ci=1
    shift
fi
runs=${1:-21}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/bench.sh [--ci] [RUNS]" >&2; exit 2; }

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

cmake --preset release -DSKIPSTONE_BENCH=ON >"$tmp/build.log" 2>&1 &&
    cmake --build --preset release -j "${JOBS:-$(nproc)}" >>"$tmp/build.log" 2>&1 ||
    { cat "$tmp/build.log" >&2; exit 1; }
build=$PWD/build/release
game=$build/skipstone
bare=$build/bench/skipstone_bare_window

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
# awk condition on m, the median, and a, the median of the anchor given as a fifth argument.
report() {
    local figure=$1 measured=$2 goal=$3 check=$4 anchor=${5:-}
    local verdict=-
    if [ "$(median "$measured")" = no ] || { [ -n "$anchor" ] && [ "$(median "$anchor")" = no ]; }; then
        verdict="not measured"
    elif [ "$check" != - ]; then
        verdict=$(awk -v m="$(median "$measured")" -v a="$(median "${anchor:-0}")" \
            "BEGIN { print (${check}) ? \"met\" : \"MISSED\" }")
    fi
    printf '%-46s %-36s goal %-22s %s\n' "$figure" "$measured" "$goal" "$verdict"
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

# Milliseconds of CPU, user and system, the command and its threads spent.
cpu_ms() {
    local TIMEFORMAT='%U %S'
    { time "$@" >/dev/null 2>&1; } 2>"$tmp/cpu"
    awk '{ printf "%.3f\n", ($1 + $2) * 1000 }' "$tmp/cpu"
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
level=$(bench_values BM_GeneratePlatformLongest us_per_track | summary us)
report "level build with teardown, longest track" "$level" "<= 60 us" "m <= 60"
allocations=$(bench_values BM_GeneratePlatformLongest allocs_per_track | summary allocs 0)
report "  its allocations" "$allocations" "<= 400" "m <= 400"
growth=$(bench_values BM_GeneratePlatformLongest heap_growth_per_track | summary B 1)
report "  heap kept per build (no rays between)" "$growth" "no growth (< 1 B)" "m < 1"
prefs_median=$(bench_values BM_PrefsSetInt/iterations:100000 median_us | summary us 2)
report "prefs write median" "$prefs_median" "<= 15 us" "m <= 15"
prefs_p99=$(bench_values BM_PrefsSetInt/iterations:100000 p99_us | summary us 2)
report "prefs write p99" "$prefs_p99" "<= 100 us" "m <= 100"

bot_runs=$((runs < 5 ? runs : 5))
# Game seconds per wall second of bot --levels 200, with the store in a data directory or, with
# no argument, in memory.
bot_speed() {
    for ((i = 0; i < bot_runs; i++)); do
        local args=()
        [ -z "${1:-}" ] || args=(--data-dir "$(mktemp -d -p "$tmp")")
        local begin=$EPOCHREALTIME
        "$game" bot --levels 200 "${args[@]}" >"$tmp/bot.jsonl"
        local end=$EPOCHREALTIME
        awk -v a="$begin" -v b="$end" -F'"gameSeconds":' '
            { split($2, rest, /[,}]/); played += rest[1] }
            END { printf "%.0f\n", played / (b - a) }' "$tmp/bot.jsonl"
    done
}
bot=$(bot_speed stored | summary x 0)
report "bot --levels 200 --data-dir D" "$bot" ">= 40000 x" "m >= 40000"
bot_memory=$(bot_speed | summary x 0)
report "  the same, store in memory" "$bot_memory" "-" -

# An empty Godot 3 project started headless and quit: the engine start the game's is held
# against. Installed when it is missing and apt-get can.
if ! command -v godot3-server >/dev/null && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get install -y -qq godot3-server >"$tmp/apt.log" 2>&1 || true
fi
godot=no
if command -v godot3-server >/dev/null; then
    mkdir -p "$tmp/godot" "$tmp/godot-home"
    printf 'config_version=4\n\n[application]\n\nconfig/name="empty"\nrun/main_scene="res://main.tscn"\n' \
        >"$tmp/godot/project.godot"
    printf '[gd_scene format=2]\n\n[node name="Main" type="Node"]\n' >"$tmp/godot/main.tscn"
    empty_godot() {
        HOME=$tmp/godot-home XDG_DATA_HOME=$tmp/godot-home XDG_CONFIG_HOME=$tmp/godot-home \
            XDG_CACHE_HOME=$tmp/godot-home godot3-server --path "$tmp/godot" --quit
    }
    if empty_godot >"$tmp/godot.log" 2>&1; then
        godot=$(wall_ms empty_godot | summary ms)
    fi
fi

printf 'frames 3\nquit\n' >"$tmp/start.script"
# Each run creates its store in a data directory of its own; naming it forks nothing.
fresh_runs=0
fresh_run() {
    fresh_runs=$((fresh_runs + 1))
    "$game" run --script "$tmp/start.script" --trace /dev/null --data-dir "$tmp/start-$fresh_runs"
}
start=$(wall_ms fresh_run | summary ms)
report "headless start (level 1, 3 frames, fresh store)" "$start" ">= 10x faster than Godot" \
    "m * 10 <= a" "$godot"
report "  anchor: empty Godot 3 project, start and quit" "$godot" "-" -
version=$(wall_ms "$game" --version | summary ms)
report "skipstone --version" "$version" "-" -

# The sound of a 4 s run rendered offline: how long the whole run takes and how much it writes.
printf 'wait 4\nquit\n' >"$tmp/four.script"
audio_out() {
    "$game" run --script "$tmp/four.script" --trace /dev/null --data-dir "$tmp/audio" \
        --audio-out "$tmp/four.wav"
}
audio=$(wall_ms audio_out | summary ms)
report "run --audio-out of a 4 s run" "$audio" "-" -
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

# The window: under Xvfb when there is one (Mesa draws with llvmpipe there), else SDL's
# offscreen driver.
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

# Milliseconds from launch to the first presented frame of the command, which prints when it
# presented its last frame as "... presented at N us since the epoch".
first_frame() {
    for ((i = 0; i < runs; i++)); do
        local begin=$EPOCHREALTIME
        "$@" 2>"$tmp/frame.err" >/dev/null || true
        local shown
        shown=$(sed -n 's/.* presented at \([0-9]*\) us.*/\1/p' "$tmp/frame.err")
        [ -z "$shown" ] || awk -v a="$begin" -v b="$shown" 'BEGIN { printf "%.3f\n", b / 1000 - a * 1000 }'
    done
}
play() {
    local frames=$1
    shift
    env "$driver" "$@" SKIPSTONE_QUIT_AFTER_FRAMES="$frames" "$game" play --window 540x960 \
        --data-dir "$(mktemp -d -p "$tmp")"
}
bare_window() {
    env "$driver" "$bare" 540 960 "$1"
}
frame=$(first_frame play 1 | summary ms)
bare_frame=$(first_frame bare_window 1 | summary ms)
report "launch to first presented frame (${driver%%=*})" "$frame" "<= 1.15x the bare program" \
    "m <= 1.15 * a" "$bare_frame"
report "  anchor: bare SDL2 + GLES 3 program" "$bare_frame" "-" -

# CPU per frame as the difference between a short and a long run, so the start drops out; the
# menu without the consent dialog (a locale where consent is assumed) and with it.
few=30
many=150
per_frame() {
    for ((i = 0; i < bot_runs; i++)); do
        local short long
        short=$(cpu_ms "$@" "$few")
        long=$(cpu_ms "$@" "$many")
        awk -v s="$short" -v l="$long" -v n=$((many - few)) 'BEGIN { printf "%.3f\n", (l - s) / n }'
    done
}
menu_frames() {
    local frames=${*: -1}
    play "$frames" "${@:1:$#-1}"
}
bare_frames() {
    bare_window "$1"
}
menu=$(per_frame menu_frames LC_ALL=en_US.UTF-8 | summary ms 2)
report "window CPU per menu frame, 540x960" "$menu" "<= 4 ms" "m <= 4"
dialog=$(per_frame menu_frames LC_ALL=de_DE.UTF-8 | summary ms 2)
report "  the same with the consent dialog up" "$dialog" "<= 4 ms" "m <= 4"
bare_cpu=$(per_frame bare_frames | summary ms 2)
report "  anchor: bare SDL clear and swap" "$bare_cpu" "-" -

if [ "$ci" = 1 ]; then
    git clone -q . "$tmp/clone"
    begin=$EPOCHREALTIME
    (cd "$tmp/clone" && CI=true taskset -c 0,1 bash .ci/run >"$tmp/ci.log" 2>&1) ||
        { tail -20 "$tmp/ci.log" >&2; exit 1; }
    end=$EPOCHREALTIME
    ci_time=$(awk -v a="$begin" -v b="$end" 'BEGIN { printf "%.1f\n", (b - a) / 60 }' | summary min)
    report ".ci/run of a clean clone on 2 cores" "$ci_time" "<= 8 min (quiet machine)" "m <= 8"
else
    report ".ci/run of a clean clone on 2 cores" "no result" "<= 8 min (quiet machine)" -
    echo "  (tools/bench.sh --ci times it; it takes many minutes)"
fi

echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
