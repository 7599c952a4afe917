#!/usr/bin/env bash
# On demand: GAMES random games (default 10 000) with deaths, wins, game overs
# and new games, in the sanitizer build. First km_soak_play plays them in one
# process, checking the game's invariants after every command, and writes the
# session as a replay script; then kestrel-mazes-replay runs that script in
# one process while its resident memory is sampled every 10 s, and its final
# state must be the one the player saw. Fails on any sanitizer report, broken
# invariant, other final state or, outside the sanitizer build, memory that
# grows in the second half.
#   tests/soak/replay_soak.sh [GAMES [BUILD_DIR]]    (BUILD_DIR default build-asan)
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/sanitizers/env.sh"
games=${1:-10000}
build=${2:-$km_asan_build}
if [ "$build" = "$km_asan_build" ]; then
    km_asan_ready km_soak_play kestrel-mazes-replay
else
    cmake --build "$build" --target km_soak_play kestrel-mazes-replay
fi
work=$build/soak
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
quiet() { grep -v -e '^This plugin does not support' -e 'not accepted by receiving widget' \
    -e 'XDG_RUNTIME_DIR' || true; }

echo "== $games games in-process, invariants checked after every command"
start=$SECONDS
"$build/tests/soak/km_soak_play" "$games" "$work/soak.replay" 2> >(quiet >&2)
echo "($((SECONDS - start)) s; script: $(wc -l <"$work/soak.replay") lines)"

echo "== the same session through kestrel-mazes-replay"
cd "$km_root"
start=$SECONDS
"$build/kestrel-mazes-replay" "$work/soak.replay" >"$work/soak.out" 2>"$work/soak.err" &
pid=$!
samples=()
printf '%8s %10s\n' seconds rss_kib
while kill -0 "$pid" 2>/dev/null; do
    rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
    if [ -n "$rss" ]; then
        samples+=("$rss")
        printf '%8d %10d\n' $((SECONDS - start)) "$rss"
    fi
    sleep 10
done
status=0
wait "$pid" || status=$?
quiet <"$work/soak.err" >&2
echo "($((SECONDS - start)) s, exit status $status)"
[ "$status" -eq 0 ] || { echo "FAIL: the driver ended with status $status" >&2; exit 1; }

sed -n '/^grid$/h; /^grid$/!H; ${x; p}' "$work/soak.out" >"$work/last.dump"
diff -u "$work/soak.replay.expected-dump" "$work/last.dump" ||
    { echo "FAIL: the driver ended in another state than the player" >&2; exit 1; }
echo "events: $(grep -c '^music open' "$work/soak.out") new games," \
    "$(grep -c '^victory play' "$work/soak.out") victory tunes," \
    "$(grep -c '^sound exploder' "$work/soak.out") death sounds"

# Flat: the last sample no more than 5 % above the one in the middle.
if km_sanitized "$build/kestrel-mazes-replay"; then
    echo "(memory not judged: AddressSanitizer's quarantine grows it)"
elif [ ${#samples[@]} -ge 4 ]; then
    middle=${samples[$((${#samples[@]} / 2))]}
    last=${samples[-1]}
    [ $((last * 100)) -le $((middle * 105)) ] ||
        { echo "FAIL: memory grew from $middle KiB to $last KiB" >&2; exit 1; }
fi
echo "ok"
