# Sourced by the tests that run the real game: a private X server, Xvfb on a
# display number of its own choosing (no TCP), with the evilwm window
# manager, which activates new windows so that the first key reaches them.
# Sourcing it makes a work folder, xserver_work, and sets an EXIT trap that
# stops the game (game_pid, once set) and the server and removes the folder.
# The game's cache (its rendered music) is kept in that folder too, never in
# the user's.
#   xserver_start        starts both, logs in the work folder; exports DISPLAY
#                        and a private XDG_RUNTIME_DIR; exits with 77 (skip)
#                        without the tools, fails if no try worked
#   xserver_stop PID...  asks processes to end, kills those still up after
#                        two seconds
#   fail TEXT...         reports TEXT and the game's output, and exits 1
# The screen is 1024 x 768 unless KM_XVFB_SCREEN says otherwise (WxHxDEPTH).
# Needs Xvfb, evilwm, xdotool and xprop.

xserver_pids=()
xserver_work=$(mktemp -d)
chmod 755 "$xserver_work"
export XDG_CACHE_HOME=$xserver_work/cache
game_pid=

xserver_cleanup() {
    [ -z "$game_pid" ] || xserver_stop "$game_pid"
    [ ${#xserver_pids[@]} -eq 0 ] || xserver_stop "${xserver_pids[@]}"
    rm -rf "$xserver_work"
}
trap xserver_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$xserver_work/game.log" ] || sed 's/^/game: /' "$xserver_work/game.log" >&2
    exit 1
}

xserver_stop() {
    local pid
    kill "$@" 2>/dev/null || true
    for _ in $(seq 20); do
        xserver_any_alive "$@" || break
        sleep 0.1
    done
    kill -KILL "$@" 2>/dev/null || true
    for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
}
xserver_any_alive() {
    local pid
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && return 0; done
    return 1
}

# xserver_wait SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
xserver_wait() {
    local tries=$(($1 * 10))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}
xserver_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

xserver_start() {
    local work=$xserver_work tool attempt
    for tool in Xvfb evilwm xdotool xprop; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    # Another server starting at the same moment can take the display away;
    # then a second try finds another.
    for attempt in 1 2 3; do
        rm -f "$work/display"
        Xvfb -displayfd 3 -nolisten tcp -screen 0 "${KM_XVFB_SCREEN:-1024x768x24}" 3>"$work/display" \
            2>"$work/xvfb.log" &
        xserver_pids=($!)
        if xserver_wait 10 test -s "$work/display"; then
            export DISPLAY=:$(tr -d '\n' <"$work/display")
            # evilwm needs a font of its own; the server's built-in one will do.
            evilwm --fn fixed 2>"$work/wm.log" &
            xserver_pids+=($!)
            if xserver_wait 10 xserver_wm_ready; then
                unset QT_QPA_PLATFORM
                export XDG_RUNTIME_DIR=$work/runtime
                mkdir -p -m 700 "$XDG_RUNTIME_DIR"
                return 0
            fi
        fi
        xserver_stop "${xserver_pids[@]}"
        xserver_pids=()
    done
    fail "no X server with a window manager: $(cat "$work/xvfb.log" "$work/wm.log")"
}
