# A dropped-down menu owns the keyboard: the arrows work the menus, and
# neither they nor Space, F1 or F2 reach the game until Escape has closed the
# menu and a second Escape has left the menu bar. Between the two the menu
# bar shows that it has the keyboard: its title is highlighted.
start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "hero 484 324"
mapfile -t before < <(field "$main")
plain_bar=$(field "$main" | grep '^bar ')

# menu_shown [NOT_ID]: the id of the game's dropped-down menu, other than
# NOT_ID. A menu has no title, so it is found by the game's process.
menu_shown() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
        if [ "$(window_type "$id")" = DROPDOWN_MENU ] && [ "$id" != "${1:-}" ]; then
            menu=$id
            return 0
        fi
    done
    return 1
}
no_menu() { ! menu_shown; }

focus "$main"
# "Game", the first title of the menu bar, just above the client area.
xdotool mousemove --window "$main" 20 10 click 1
poll menu_shown || fail "the Game menu did not drop down"
game=$menu
press space F1 F2 Up Down
menu_shown && [ "$menu" = "$game" ] || fail "the Game menu did not stay down"
press Right
poll menu_shown "$game" || fail "Right did not move on to the Options menu"
press Left
poll menu_shown "$menu" || fail "Left did not move back to the Game menu"
press Escape
poll no_menu || fail "Escape did not close the menu"
bar_shows_title() { ! field_holds "$main" "$plain_bar"; }
poll bar_shows_title || fail "the menu bar holds the keyboard but shows no title"
press Left Escape
[ -z "$(windows 'Rules of the game')" ] || fail "F1 opened the rules behind the menu"
# The same labyrinth, the hero still at the start: F2 and the arrows did nothing.
expect_field "$main" "${before[@]}"

press Left
expect_field "$main" "hero 468 324" "$plain_bar"
