# Helpers, to be sourced, for running the real game in a private X server:
# Xvfb on a display number of its own choosing (no TCP) with the evilwm
# window manager, which activates new windows. The EXIT trap stops the game,
# the window manager and Xvfb and removes the work folder.
#   x_start                       the server and the window manager
#   game_start DIR COMMAND...     the game, started in DIR (output in $x_work/game.log)
#   game_windows NAME             the ids of the game's visible windows titled NAME
#   game_window NAME              waits for the game's visible window NAME, prints its id
#   game_answers                  F1 brings up the rules, Enter closes them again
#   game_quit                     Game > Exit, then Yes; fails unless the game ends with status 0
#   game_rss                      the game's resident memory in KiB
# Needs Xvfb, evilwm, xdotool and xprop; x_start exits with 77 (skip) without them.

source "$(dirname "${BASH_SOURCE[0]}")/../xserver.sh"

x_work=$xserver_work

# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
poll() { xserver_wait "$@"; }

x_start() { xserver_start; }

game_start() {
    local dir=$1
    shift
    (cd "$dir" && exec "$@") >"$x_work/game.log" 2>&1 &
    game_pid=$!
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }

game_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$(xprop -id "$id" _NET_WM_PID | sed 's/.* = //')" != "$game_pid" ] || echo "$id"
    done
}

game_window() {
    local id
    for _ in $(seq 300); do
        id=$(game_windows "$1" | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        game_running || fail "the game ended early"
        sleep 0.1
    done
    fail "no window '$1'"
}

game_answers() {
    local main rules
    main=$(game_window Kestrel-Mazes)
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
    xdotool key F1
    rules=$(game_window "Rules of the game")
    # "Play !" has the focus.
    xdotool windowactivate --sync "$rules" 2>/dev/null || xdotool windowfocus --sync "$rules"
    xdotool key Return
    window_gone() { ! xdotool search --onlyvisible --name "^Rules of the game\$" >/dev/null 2>&1; }
    poll 10 window_gone || fail "the rules window did not close"
}

game_quit() {
    local main question status=0
    main=$(game_window Kestrel-Mazes)
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
    xdotool key --delay 100 alt+g e
    question=$(game_window "Exiting the program")
    xdotool windowactivate --sync "$question" 2>/dev/null || xdotool windowfocus --sync "$question"
    xdotool key alt+y
    poll 30 not_running || fail "the game did not end after Yes"
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
not_running() { ! game_running; }

game_rss() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game_pid/status"; }
