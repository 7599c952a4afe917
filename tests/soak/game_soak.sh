#!/usr/bin/env bash
# On demand: the real game in a private X server for MINUTES minutes (default
# 10), a key pressed every 300 ms (arrows, space, about every 2 minutes F2), the
# windows that come up answered with the mouse as a player would, its
# resident memory sampled every 30 s, and every minute a check that it still
# answers (F1 brings up the rules). Ends it by Game > Exit, Yes: it must end
# with status 0 (in the sanitizer build that includes the leak check).
# Fails if the memory of the last sample is more than 5 % above the one
# after the first minute (not judged in the sanitizer build).
#   tests/soak/game_soak.sh [MINUTES [GAME_BINARY]]   (default build-rel/kestrel-mazes)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
minutes=${1:-10}
game=$(realpath "${2:-$root/build-rel/kestrel-mazes}")
source "$root/tests/sanitizers/env.sh"
source "$root/tests/broken/xsession.sh"

x_start
cp -r "$root/snd" "$x_work/snd"
export SDL_AUDIODRIVER=dummy
game_start "$x_work" "$game"
main=$(game_window Kestrel-Mazes)

# click WINDOW X Y: a left click at (X, Y) of the window's client area.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# shown NAME: the game's visible windows titled NAME, other than the main window.
shown() { game_windows "$1" | grep -vx "$main" || true; }
# Answers whatever window is up the way that goes on playing.
lost=0 won=0 questions=0
answer_windows() {
    local id
    for id in $(shown "You lose!"); do
        click "$id" 221 109 # Play again
        lost=$((lost + 1))
    done
    for id in $(shown "Kestrel-Mazes"); do
        click "$id" 140 128 # OK, I'll play
        won=$((won + 1))
    done
    for id in $(shown "Exiting the program"); do
        click "$id" 106 82 # No
        questions=$((questions + 1))
    done
    for id in $(shown "Rules of the game"); do click "$id" 276 340; done # Play !
}

keys=(Left Right Up Down Left Right Up Down space)
start=$SECONDS
next_sample=0
next_check=60
samples=()
printf '%8s %10s %s\n' seconds rss_kib note
while [ $((SECONDS - start)) -lt $((minutes * 60)) ]; do
    game_running || fail "the game ended during the soak"
    answer_windows
    xdotool windowactivate "$main" 2>/dev/null || true
    if [ $((RANDOM % 400)) -eq 0 ]; then
        xdotool key F2
    else
        xdotool key "${keys[RANDOM % ${#keys[@]}]}"
    fi
    elapsed=$((SECONDS - start))
    if [ "$elapsed" -ge "$next_check" ]; then
        answer_windows
        game_answers
        note="answers"
        next_check=$((next_check + 60))
    else
        note=
    fi
    if [ "$elapsed" -ge "$next_sample" ]; then
        samples+=("$(game_rss)")
        printf '%8d %10d %s\n' "$elapsed" "${samples[-1]}" "$note"
        next_sample=$((next_sample + 30))
    fi
    sleep 0.3
done
answer_windows
game_answers
game_quit
if km_sanitized "$game"; then
    echo "(memory not judged: AddressSanitizer's quarantine grows it)"
elif [ ${#samples[@]} -ge 3 ]; then
    [ $((samples[-1] * 100)) -le $((samples[2] * 105)) ] ||
        fail "memory grew from ${samples[2]} KiB to ${samples[-1]} KiB"
fi
echo "ok: $minutes minutes; game-over windows answered: $lost, victory windows: $won"
