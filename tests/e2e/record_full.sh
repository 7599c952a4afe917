# A recording that cannot be written to its end (a full disk; here a limit
# on the size of the files the game writes): the game plays on, says so once
# in one line on standard error, and its exit status says that the recording
# is incomplete.
mkdir "$work/home"
(cd "$work/home" && trap '' XFSZ && ulimit -f 1 &&
    exec "$root/usr/games/kestrel-mazes" --record game.replay) >"$work/game.log" 2>&1 &
game_pid=$!
main=$(wait_window Kestrel-Mazes NORMAL)
focus "$main"
# Each new game writes some forty bytes: past the 1024 the limit allows.
cannot_write() { grep -q "^kestrel-mazes: cannot write game.replay: " "$work/game.log"; }
for _ in $(seq 10); do
    cannot_write && break
    press $(printf 'F2 %.0s' $(seq 10))
done
poll cannot_write || fail "no word of the failed write"
press Left
expect_field "$main" "hero 468 324"
press alt+g e
exiter1=$(wait_window "Exiting the program")
focus "$exiter1"
press alt+y
wait_exit
[ "$game_status" -eq 3 ] || fail "exit status $game_status, not 3"
[ "$(grep -c "cannot write game.replay" "$work/game.log")" -eq 1 ] || fail "not one line about the failed write"
