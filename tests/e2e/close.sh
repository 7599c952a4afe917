# The close box asks "Exiting the program" (the main window stays up), and
# the game goes on behind the question, taking the arrows first. "n", the
# access letter of "No" without Alt, goes back to the same game; "Yes"
# (Alt+Y) ends the game with status 0.
start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "hero 484 324"
focus "$main"
# evilwm's delete command: WM_DELETE_WINDOW to the active window, as a close
# box sends it.
press ctrl+alt+Escape
exiter=$(wait_window "Exiting the program")
windows Kestrel-Mazes | grep -qx "$main" || fail "the main window went away"
focus "$exiter"
# The question hides part of the playfield: the field is read once it is gone.
press Left n
wait_gone "$exiter"
expect_field "$main" "hero 468 324"

focus "$main"
press ctrl+alt+Escape
exiter=$(wait_window "Exiting the program")
focus "$exiter"
press alt+y
wait_exit
[ "$game_status" -eq 0 ] || fail "exit status $game_status after Yes"
