# Real key presses: an arrow moves the hero 16 pixels; F1 opens the rules,
# and while they are up the main window ignores the arrows.
# The moves stay clear of walls: no wall pair may start within four cells
# of the start cell, so (20, 29), (20, 28) and (19, 29) never neighbour one.
start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "hero 484 324"
focus "$main"
press Left
expect_field "$main" "hero 468 324"

press F1
rules=$(wait_window "Rules of the game")
press Left Up
focus "$rules"
press Left Up
# "Play !" at (84, 328), 385 x 25.
xdotool mousemove --window "$rules" 276 340 click 1
wait_gone "$rules"
expect_field "$main" "hero 468 324"

focus "$main"
press Up
expect_field "$main" "hero 468 308"
