# Started through its desktop entry, the game shows its main window and no
# other: a 521 x 377 client area below the menu bar, the hero at his start.
start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "client 521x377" "hero 484 324"
[ "$(windows | wc -l)" -eq 1 ] || fail "more windows than the main one are up"
