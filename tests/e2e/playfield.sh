# The first labyrinth, read back from the screen cell by cell.
start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "hero 484 324"
check_labyrinth "$main"
