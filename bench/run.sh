#!/bin/bash
# Builds the game, the bare Qt baseline and the benchmarks, then measures:
# start-up, idle cost and memory against the baseline (several runs,
# medians, under an Xvfb started here), and the hot paths with Google
# Benchmark. Prints one table.
#
#   bench/run.sh [--runs N] [--idle-seconds S] [--build-dir DIR]
#
# Defaults: 5 runs, 20 s idle windows (about 10 minutes in all), build
# directory build-bench. Needs xvfb and xdotool besides the build packages.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
idle=20
build="$root/build-bench"
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --idle-seconds) idle=$2; shift 2 ;;
        --build-dir) build=$(realpath -m "$2"); shift 2 ;;
        *) echo "usage: $0 [--runs N] [--idle-seconds S] [--build-dir DIR]" >&2; exit 2 ;;
    esac
done
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKM_BUILD_TESTS=OFF \
    -DKM_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target kestrel-mazes kestrel-mazes-replay km-bench-baseline \
    km-bench-copylimit km-procbench km-bench kestrel-mazes-render-music >/dev/null

# The game's music, rendered once as its first runs would, in a cache of the
# benchmark's own: the runs measure the game as it plays from then on, and
# leave nothing in the user's cache.
export XDG_CACHE_HOME="$build/cache"
"$build/tools/render-music/kestrel-mazes-render-music" --cache "$root"/snd/*.mid >/dev/null

# An X server of our own, on the first free display from :90.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

echo "Kestrel-Mazes on $(nproc) cores, load average $(cut -d" " -f1-3 /proc/loadavg), $(date -u +%Y-%m-%d)"
DISPLAY=":$display" "$build/bench/km-procbench" --game "$build/kestrel-mazes" \
    --baseline "$build/bench/km-bench-baseline" --copy-limit "$build/bench/km-bench-copylimit" \
    --replay "$build/kestrel-mazes-replay" \
    --dir "$root" --runs "$runs" --idle-seconds "$idle"

# The hot paths, as rows of the same table (medians of 5 repetitions, CPU time).
buffer_ms=$(awk 'BEGIN { printf "%.1f", 2048 * 1000 / 44100 }')
"$build/bench/km-bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, -v buffer="$buffer_ms" '
        $1 ~ /_median"$/ {
            name = $1; gsub(/"|_median/, "", name)
            time = $4; unit = $5  # CPU time: steadier than wall time on a shared machine
            goal = "-"; ratio = "-"
            if (name == "ruleCheckFindingNothing") { what = "Rule check tick that finds nothing"; goal = "< 50 ns" }
            else if (name == "newGameLayoutAndDrawing") { what = "New game: layout and drawing"; goal = "< 100 us" }
            else if (name == "newGameInMainWindow") { what = "New game in the main window, music opened" }
            else if (name ~ /^audioCallback/) {
                split(name, part, "/")
                what = "Audio callback, " part[2] ".mid and five effects"
                ratio = sprintf("%.3f", time / buffer); goal = "< 0.1 of buffer"
            } else next
            printf "| %-46s | %10s | %10s | %9s | %-9s |\n", what, "-", sprintf("%.3g %s", time, unit), ratio, goal
        }'
echo
echo "Audio callback ratio: its time over the buffer it fills (2048 frames, $buffer_ms ms)."
