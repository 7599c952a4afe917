#!/usr/bin/env bash
# run.sh ROOT PROBE CHECK: runs one end-to-end check of the game installed
# under ROOT/usr in a private X server. Starts Xvfb on a display number of
# its own choosing (no TCP) and the evilwm window manager, which activates
# new windows so that the first key reaches them; sources CHECK with the
# helpers below; stops the game, the window manager and Xvfb on exit.
set -euo pipefail
root=$(realpath "$1") probe=$(realpath "$2") check=$3

source "$(dirname "${BASH_SOURCE[0]}")/../xserver.sh"
work=$xserver_work

# How long to wait for the game to answer. Generous: a loaded machine may
# take many seconds to start it; a game that works answers at once.
patience=${KM_E2E_PATIENCE:-60}

# poll COMMAND...: runs COMMAND every 0.1 s until it succeeds (true), or
# until the patience runs out or COMMAND answers 2, "no use" (false).
poll() {
    local deadline=$((SECONDS + patience)) status
    while :; do
        "$@" && return 0 || status=$?
        [ "$status" -ne 2 ] && [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

xserver_start

desktop=$root/usr/share/applications/org.kestrelmazes.kestrelmazes.desktop
# desktop_key KEY [GROUP]: the value of KEY in the entry's group GROUP
# (default: Desktop Entry).
desktop_key() {
    awk -v key="$1" -v group="[${2:-Desktop Entry}]" '
        /^\[/ { inside = $0 == group }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$desktop"
}

# start_game [ACTION]: as a desktop starts it, through the entry's Path and
# Exec, or the Exec of its Desktop Action ACTION.
start_game() {
    local path exec
    path=$(desktop_key Path)
    exec=$(desktop_key Exec ${1:+"Desktop Action $1"})
    [ -n "$exec" ] || fail "the desktop entry has no Exec${1:+ for the action $1}"
    (cd "$path" && exec $exec) >"$work/game.log" 2>&1 &
    game_pid=$!
}

# start_program DIR [ARG...]: the installed program itself, started in DIR.
start_program() {
    local dir=$1
    shift
    (cd "$dir" && exec "$root/usr/lib/games/kestrel-mazes/kestrel-mazes" "$@") >"$work/game.log" 2>&1 &
    game_pid=$!
}

not() { ! "$@"; }
game_running() { kill -0 "$game_pid" 2>/dev/null; }

# wait_exit: waits for the game to end; its exit status is then in
# game_status.
wait_exit() {
    poll not game_running || fail "the game did not end"
    game_status=0
    wait "$game_pid" || game_status=$?
    game_pid=
}

# windows [NAME]: the game's visible top-level windows (titled NAME).
windows() {
    local id
    for id in $(xdotool search --onlyvisible --name "^${1:-.+}\$" 2>/dev/null); do
        [ "$(xprop -id "$id" _NET_WM_PID | sed 's/.* = //')" = "$game_pid" ] && echo "$id"
    done
    return 0
}

# window_type ID: the first, most specific, of the window's types.
window_type() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE | sed -n 's/.* = _NET_WM_WINDOW_TYPE_\([A-Z_]*\).*/\1/p'
}

# wait_window NAME [TYPE]: prints the id of the game's visible window NAME,
# of the given _NET_WM_WINDOW_TYPE (NORMAL, DIALOG...) if told, once it is up.
wait_window() {
    poll window_shown "$@" || fail "no window '$1' ${2:-}"
    echo "$shown"
}
window_shown() {
    local id
    for id in $(windows "$1"); do
        if [ -z "${2:-}" ] || [ "$(window_type "$id")" = "$2" ]; then
            shown=$id
            return 0
        fi
    done
    game_running || fail "the game ended early"
    return 1
}

window_up() { windows | grep -qx "$1"; }
# wait_gone ID: waits until the window is no longer visible.
wait_gone() { poll not window_up "$1" || fail "window $1 is still up"; }

# field WINDOW: the probe's reading of the main window (client size, hero,
# the 22 rows of cells), drawn at `scale` screen pixels to each of its own.
scale=1
field() { "$probe" field "$1" "$scale" 2>/dev/null; }

# expect_field WINDOW LINE...: waits until the reading holds every LINE.
expect_field() {
    reading=
    poll field_holds "$@" || fail "main window does not show: ${*:2} (last reading: $reading)"
}
field_holds() {
    local line
    reading=$(field "$1") || reading=
    shift
    for line in "$@"; do grep -qxF "$line" <<<"$reading" || return 1; done
}

# check_labyrinth WINDOW: the first labyrinth as the main window shows it:
# every cell is exactly one tile, the gate lies in row 0, one pistol and one
# key in their region, no bullet and no death mark, and the hero on his start
# cell.
check_labyrinth() {
    local cells problems
    cells=$(field "$1" | tail -n 22)
    problems=$(awk '
        { row = NR - 1 }
        row == 0 && !/^[.#]*EXIT[.#]*$/ { print "row 0 holds no single gate: " $0 }
        row > 0 && /[EXIT]/ { print "gate letters in row " row }
        /[\^*]/ { print "bullet or death mark in row " row }
        {
            for (col = 0; col < 32; ++col) {
                c = substr($0, col + 1, 1)
                if (c == "#") ++walls
                if (c == "P" || c == "K") {
                    ++items[c]
                    if (row < 3 || row > 18 || col > 27) print c " outside its region at " row "," col
                }
                if (c == "H" && (row != 20 || col != 30)) print "hero at " row "," col
            }
        }
        END {
            if (items["P"] != 1) print items["P"] + 0 " pistols"
            if (items["K"] != 1) print items["K"] + 0 " keys"
            if (walls < 1 || walls > 84) print walls + 0 " wall cells"
        }' <<<"$cells")
    [ -z "$problems" ] || fail "$problems"$'\n'"$cells"
}

# press KEY...: real key events to whichever window has the focus.
press() { xdotool key --delay 50 "$@"; }

# focus WINDOW: gives WINDOW the keyboard focus, as a click on it would.
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

source "$check"
