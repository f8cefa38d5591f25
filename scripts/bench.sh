#!/usr/bin/env bash
# Builds the optimised preset, runs every benchmark in bench/ and prints a table of what they
# measured against the game's performance targets: figure, target, measured, met or not.
# Each program's full report is kept in build/default/bench/results/.
set -euo pipefail
cd "$(dirname "$0")/.."

# The window's rows open it on a virtual display and focus it there.
scripts/setup.sh xvfb xdotool
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null

bench=build/default/bench
results=$bench/results
mkdir -p "$results"
for program in "$bench"/*_bench; do
    name=$(basename "$program")
    echo "running $name" >&2
    "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
        >"$results/$name.txt" 2>&1 || echo "$name failed; see $results/$name.txt" >&2
done

# value PROGRAM BENCHMARK FIELD: a counter (or time) of the benchmark of that name, its
# arguments included; "failed" when it did not run.
value() {
    jq -r --arg name "$2" --arg field "$3" '
        [.benchmarks[] | select(.name == $name or (.name | startswith($name + "/")))][0]
        | if . == null or .error_occurred then "failed" else (.[$field] // "failed") end' \
        "$results/$1.json" 2>/dev/null || echo failed
}

# fixed NUMBER DIGITS
fixed() {
    if [ "$1" = failed ]; then echo failed; else printf "%.${2}f" "$1"; fi
}

# met EXPRESSION NUMBERS...: "met" when the awk expression over $1, $2, ... holds.
met() {
    local expression=$1
    shift
    for number in "$@"; do
        if [ "$number" = failed ]; then echo "not met"; return; fi
    done
    echo "$@" | awk "{ print (($expression) ? \"met\" : \"not met\") }"
}

row() {
    echo "| $1 | $2 | $3 | $4 |"
}

echo "Machine: $(nproc) cores; every figure below is measured on one thread unless it says more."
echo
row "figure" "target" "measured" "met"
row "---" "---" "---" "---"

for level in 12 11; do
    rate=$(value Level_bench "BM_WholeLevel/$level" sim_seconds_per_second)
    battle=$(value Level_bench "BM_WholeLevel/$level" battle_seconds)
    length=$(value Level_bench "BM_WholeLevel/$level" level_seconds)
    fight="$(fixed "$battle" 1) s of it in the boss fight"
    if [ "$battle" = 0 ]; then fight="no boss fight: the autoplay loses the level before it"; fi
    row "whole level $level headless with the autoplay ($(fixed "$length" 1) s of game time, $fight)" \
        "≥ 5000 simulated s per wall s" "$(fixed "$rate" 0)" "$(met '$1 >= 5000' "$rate")"
done

for level in 12 11; do
    p50=$(value Level_bench "BM_LevelFrame/$level" p50_us)
    p99=$(value Level_bench "BM_LevelFrame/$level" p99_us)
    row "one frame of level $level, run and fight (finger and session)" \
        "p99 ≤ 2 × p50 and ≤ 15 µs" "p50 $(fixed "$p50" 1) µs, p99 $(fixed "$p99" 1) µs" \
        "$(met '$2 <= 2 * $1 && $2 <= 15' "$p50" "$p99")"
done

for phase in running battle; do
    frames=$(value Allocation_bench BM_FrameAllocations "${phase}_frames")
    average=$(value Allocation_bench BM_FrameAllocations "${phase}_allocs_per_frame")
    worst=$(value Allocation_bench BM_FrameAllocations "${phase}_worst_frame")
    allocating=$(value Allocation_bench BM_FrameAllocations "${phase}_frames_allocating")
    row "heap allocations per frame, every shipped level, $phase, after its first second ($(fixed "$frames" 0) frames)" \
        "0" "$(fixed "$average" 2) on average, $(fixed "$worst" 0) at most; $(fixed "$allocating" 0) frames allocate" \
        "$(met '$1 > 0 && $2 == 0' "$frames" "$worst")"
done

for count in 1000 10000; do
    step=$(value Physics_bench "BM_TriggerStep/$count" real_time)
    shapes=$(value Physics_bench "BM_TriggerStep/$count" shapes_made_per_step)
    contacts=$(value Physics_bench "BM_TriggerStep/$count" contacts_per_step)
    if [ "$count" = 10000 ]; then target="≤ 500 µs a step; no shape work for what did not move"
    else target="no shape work for what did not move"; fi
    row "trigger contacts, $count static triggers and 16 movers ($(fixed "$contacts" 1) contacts a step)" \
        "$target" "$(fixed "$step" 1) µs a step; $(fixed "$shapes" 1) shapes made a step, for 16 movers" \
        "$(met "\$2 <= 16 && ($count < 10000 || \$1 <= 500)" "$step" "$shapes")"
done

for threads in 1 4; do
    render=$(value Render_bench "BM_RenderBusiestFrame/threads:$threads" real_time)
    moment=$(value Render_bench "BM_RenderBusiestFrame/threads:$threads" level_seconds)
    if [ "$threads" = 1 ]; then
        target="≤ 3 ms on one core"; limit=3; enough=1
    else
        target="≤ 1 ms with 4 threads on at least 4 cores"; limit=1; enough=$(( $(nproc) >= 4 ))
    fi
    row "offscreen frame 720×1280 on $threads thread(s), busiest frame of level 12 (the slowest to draw of a draw every 0.25 s of its run: $(fixed "$moment" 2) s in)" \
        "$target" "$(fixed "$render" 2) ms" "$(met "\$1 <= $limit && $enough" "$render")"
done

# window_cpu STATE: the share of one core (%) the window takes over ten seconds on a virtual
# display, on the home screen ("home") or paused with Escape ("paused"); "failed" when it
# cannot be measured.
window_cpu() {
    local data displays xvfb game before after
    data=$(mktemp -d)
    displays=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1080x1920x24 3>"$displays" >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY=":$(cat "$displays")" SDL_AUDIODRIVER=dummy build/default/zandrel --data-dir "$data" \
        >"$results/window_$1.txt" 2>&1 &
    game=$!
    sleep 3
    if [ "$1" = paused ]; then
        DISPLAY=":$(cat "$displays")" xdotool search --sync --name Zandrel windowfocus --sync \
            key Escape >/dev/null 2>&1
        sleep 1
    fi
    before=$(awk '{ print $14 + $15 }' "/proc/$game/stat" 2>/dev/null || echo failed)
    sleep 10
    after=$(awk '{ print $14 + $15 }' "/proc/$game/stat" 2>/dev/null || echo failed)
    kill "$game" "$xvfb" 2>/dev/null
    wait "$game" "$xvfb" 2>/dev/null
    rm -rf "$data" "$displays"
    if [ "$before" = failed ] || [ "$after" = failed ]; then echo failed; return; fi
    echo "$before $after $(getconf CLK_TCK)" | awk '{ print ($2 - $1) / $3 / 10 * 100 }'
}

echo "measuring the window on a virtual display" >&2
paused=$(window_cpu paused)
home=$(window_cpu home)
row "the desktop window paused, on a virtual display (its software drawing included)" \
    "≤ 5% of a core" "$(fixed "$paused" 1)% of a core" "$(met '$1 <= 5' "$paused")"
row "the desktop window on the home screen, whose hint hand keeps moving (only its part of the picture is drawn again)" \
    "≤ 5% of a core" "$(fixed "$home" 1)% of a core" "$(met '$1 <= 5' "$home")"

startup=$(value Startup_bench BM_StartUpToFirstLevel real_time)
row "start-up to the first bound level, headless" "≤ 10 ms" "$(fixed "$startup" 2) ms" \
    "$(met '$1 <= 10' "$startup")"

memory=$(value Memory_bench BM_TenLevelPeakMemory peak_rss_MB)
row "peak resident memory of a ten-level headless run" "≤ 32 MB" "$(fixed "$memory" 1) MB" \
    "$(met '$1 <= 32' "$memory")"
