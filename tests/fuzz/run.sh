#!/usr/bin/env bash
# Runs the fuzz targets, each for a bounded time, in the sanitizer build
# (build-asan, clang). Usage:
#   tests/fuzz/run.sh [SECONDS [TARGET...]]     (default 20 s; targets: open script play)
# New inputs go to build-asan/fuzz/corpus/TARGET, the seeds in the tree stay
# as they are; a crash or a broken invariant is saved under build-asan/fuzz/
# and ends the script with a failure.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/sanitizers/env.sh"
here=$km_root/tests/fuzz
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(open script play)

km_asan_ready "${targets[@]/#/km_fuzz_}"
work=$km_asan_build/fuzz
for target in "${targets[@]}"; do
    options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1)
    case $target in
    open) ;;
    script) options+=(-dict="$here/script.dict" -max_len=2048) ;;
    # One process plays every input in turn, each from a fresh labyrinth.
    play) options+=(-max_len=600) ;;
    *)
        echo "unknown fuzz target $target" >&2
        exit 2
        ;;
    esac
    mkdir -p "$work/corpus/$target"
    echo "== fuzz $target for $seconds s (log: $work/$target.log)"
    status=0
    QT_QPA_PLATFORM=offscreen "$km_asan_build/tests/fuzz/km_fuzz_$target" "${options[@]}" \
        -artifact_prefix="$work/$target-" "$work/corpus/$target" "$here/corpus/$target" \
        >"$work/$target.log" 2>&1 || status=$?
    # The summary, and the report if there is one; not the progress lines.
    grep -v -e '^This plugin does not support' -e 'not accepted by receiving widget' \
        -e '^#[0-9]' -e '^INFO: ' -e 'XDG_RUNTIME_DIR' "$work/$target.log" || true
    [ "$status" -eq 0 ] || { echo "FAIL: fuzz $target, status $status" >&2; exit 1; }
done
