# A panel along the bottom of a screen of 1366 x 850 (KM_XVFB_SCREEN, set by
# CMake) leaves a work area of 1366 x 802, as the window manager says: too
# low for the desktop action's double size, which the screen itself would
# hold. The game takes the largest scale that fits, 1, and says so, naming
# the work area; the window is whole and plays.
xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 1366, 802"
start_game double-size
main=$(wait_window Kestrel-Mazes NORMAL)
grep -qF "at scale 2 the window does not fit the screen's work area (1366 x 802); playing at scale 1" \
    "$work/game.log" || fail "no word of the smaller scale for that work area"
expect_field "$main" "client 521x377" "hero 484 324"
[ "$(grep -c . "$work/game.log")" -le 2 ] || fail "more than the scale said"
focus "$main"
press Left
expect_field "$main" "hero 468 324"
