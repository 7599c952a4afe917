# On a screen of 768 lines the desktop action's double size does not fit:
# the game takes the largest scale that does, 1, and says so on standard
# error; the window is whole and plays.
start_game double-size
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "client 521x377" "hero 484 324"
grep -q 'at scale 2 the window does not fit .*; playing at scale 1$' "$work/game.log" ||
    fail "no word of the smaller scale"
[ "$(grep -c . "$work/game.log")" -le 2 ] || fail "more than the scale said"
focus "$main"
press Left
expect_field "$main" "hero 468 324"
