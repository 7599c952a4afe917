# Behind the close box's exit question the game still takes the arrows; the
# question's access letters work without Alt: "n" goes back to the same
# game, "y" ends it with status 0.
start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "hero 484 324"
focus "$main"
# evilwm's delete command, as in close.sh.
press ctrl+alt+Escape
exiter=$(wait_window "Exiting the program")
# The question hides part of the playfield: the field is read once it is gone.
press Left n
wait_gone "$exiter"
expect_field "$main" "hero 468 324"

focus "$main"
press ctrl+alt+Escape
wait_window "Exiting the program" >/dev/null
press y
wait_exit
[ "$game_status" -eq 0 ] || fail "exit status $game_status after y"
