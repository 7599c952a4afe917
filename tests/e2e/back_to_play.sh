# Every way back into play gives the main window the keyboard: after each,
# the next arrow moves the hero without a click. The ways are walked in one
# game, once with the pointer parked over the main window (but not over the
# window that closes) and once with it over no window at all; evilwm gives
# the keyboard to the window the pointer enters, and the main window must get
# it without that help.
start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "hero 484 324"
focus "$main"
# The menu bar's height: the client area is 377 pixels high.
eval "$(xdotool getwindowgeometry --shell "$main" | grep -E '^HEIGHT=')"
menu_bar=$((HEIGHT - 377))
walk_keys() { field "$main" | tail -n 22 | awk -v goal="$1" -f "$(dirname "$check")/walk.awk"; }
hero_at() { field_holds "$main" "hero $1 $2"; }
hero_away() { field_holds "$main" "hero none" || ! field_holds "$main" "hero 484 324"; }

# park over|away: the pointer on the status bar, below every window that
# comes up, or over no window.
park() {
    case $1 in
    over) xdotool mousemove --window "$main" 3 $((HEIGHT - 3)) ;;
    away) xdotool mousemove 0 0 ;;
    esac
}

# step WAY: an arrow moves the hero, between the start cell and the one left
# of it, both clear of walls.
step() {
    if field_holds "$main" "hero 484 324"; then
        press Left
        poll hero_at 468 324 || fail "$way: the main window has not the keyboard ($reading)"
    else
        press Right
        poll hero_at 484 324 || fail "$way: the main window has not the keyboard ($reading)"
    fi
}

# lose: four deaths by a walk into a wall's reach; the game-over window.
lose() {
    local keys life
    for life in 1 2 3 4; do
        keys=$(walk_keys wall) || fail "no wall in reach"
        press $keys
        poll hero_away || fail "the walk into the wall did not start"
        [ "$life" -eq 4 ] || poll hero_at 484 324 || fail "the hero did not start again"
    done
    gover=$(wait_window "You lose!")
}

# win: to the key and out through the gate, in another labyrinth (F2) while
# the walls bar the way; the victory window.
win() {
    local tries keys
    for tries in 1 2 3 4 5 6 7 8 9 10; do
        if keys=$(walk_keys key); then
            press $keys
            poll field_holds "$main" && ! walk_keys key >/dev/null || fail "the key was not taken"
            if keys=$(walk_keys gate); then
                press $keys
                form2=$(wait_window Kestrel-Mazes DIALOG)
                return 0
            fi
        fi
        press F2
        poll hero_at 484 324 || fail "no new labyrinth"
    done
    fail "ten labyrinths without a way out"
}

key_taken() { ! field "$main" | tail -n 22 | grep -q K; }

# answer WINDOW KEYS...: the window, up, is answered by KEYS and goes away.
answer() {
    local window=$1
    shift
    press "$@"
    wait_gone "$window"
}

# click_on X Y: a click at the client area's X, Y; the message box it brings.
click_on() {
    xdotool mousemove --window "$main" "$1" $((menu_bar + $2)) click 1
    box=$(wait_window Kestrel-Mazes DIALOG)
}

# The ways, each from play back into play. A button with the focus is
# pressed by Return; Tab moves the focus to the other of two buttons. The
# victory and game-over windows keep the focus where it was when they were
# last closed, so each pass takes their two buttons in the other order.
way_rules_play() { press F1 && answer "$(wait_window "Rules of the game")" Return; }
way_rules_close() { press F1 && answer "$(wait_window "Rules of the game")" ctrl+alt+Escape; }
way_exit_no() { press alt+g e && answer "$(wait_window "Exiting the program")" Return; }
way_close_box_escape() {
    press ctrl+alt+Escape && answer "$(wait_window "Exiting the program")" Escape
}
way_playfield_click() {
    click_on 20 20
    [ "$where" = over ] || park away
    answer "$box" Return
}
way_hero_click() {
    local x y
    read -r _ x y <<<"$(field "$main" | grep '^hero ')"
    click_on $((x + 8)) $((y + 8))
    [ "$where" = over ] || park away
    answer "$box" Return
}
# After the game: the second exit question, "No" by Return or by Escape.
way_lost_exit_no() {
    lose
    answer "$gover" ${1:-} Return
    answer "$(wait_window "Exiting the program")" Return
}
way_lost_play_again() { lose && answer "$gover" ${1:-} Return; }
way_won_play() { win && answer "$form2" ${1:-} Return; }
way_won_exit_escape() {
    win
    answer "$form2" ${1:-} Return
    answer "$(wait_window "Exiting the program")" Escape
}

for where in over away; do
    if [ $where = over ]; then
        after_game=("lost_exit_no" "lost_play_again Tab" "won_play" "won_exit_escape Tab")
    else
        after_game=("lost_play_again" "lost_exit_no Tab" "won_exit_escape" "won_play Tab")
    fi
    for way in rules_play rules_close exit_no close_box_escape playfield_click hero_click \
        "${after_game[@]}"; do
        echo "way: $way ($where)" >&2
        park $where
        way_$way
        way="$way ($where)"
        step
    done
done
