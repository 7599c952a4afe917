# Started through the desktop entry's action "Play at double size", the game
# shows its windows at twice their size: the main window 1042 x 754 screen
# pixels below the menu bar, every pixel of the playfield and its frame a
# 2 x 2 block, the labyrinth read back from those blocks tile for tile; the
# hero still steps one cell per key, and the rules window is 1104 x 732.
# The screen is large enough for both (KM_XVFB_SCREEN, set by CMake).
[ "$(desktop_key Name "Desktop Action double-size")" = "Play at double size" ] ||
    fail "the desktop entry offers no action 'Play at double size'"
start_game double-size
main=$(wait_window Kestrel-Mazes NORMAL)
scale=2
expect_field "$main" "client 1042x754" "blocks 2x2" "bevel 519 359" "hero 484 324"
check_labyrinth "$main"

focus "$main"
press Left
expect_field "$main" "blocks 2x2" "hero 468 324"

press F1
rules=$(wait_window "Rules of the game")
size=$(xwininfo -id "$rules" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = 1104x732 ] || fail "the rules window is $size, not 1104x732"
xserver_stop "$game_pid"
game_pid=

# On a desktop scaled by 2 (Xft.dpi 192), the game started plainly follows
# it, and the action's --scale 2 takes its place rather than doubling it.
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"
for action in "" double-size; do
    start_game $action
    main=$(wait_window Kestrel-Mazes NORMAL)
    expect_field "$main" "client 1042x754" "blocks 2x2" "hero 484 324"
    xserver_stop "$game_pid"
    game_pid=
done
