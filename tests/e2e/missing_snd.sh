# Where no snd/ is found (not in the working folder, not in a data folder
# beside the program), the game reports the missing sound file in a message
# box and in one line on standard error, and ends with a non-zero status,
# never showing its main window. The recording it was given keeps what it
# held: the start failed.
mkdir "$work/empty" "$work/alone"
cp "$root/usr/lib/games/kestrel-mazes/kestrel-mazes" "$work/alone/"
echo "a game played before" >"$work/empty/kept.replay"
(cd "$work/empty" && exec "$work/alone/kestrel-mazes" --record kept.replay) >"$work/game.log" 2>&1 &
game_pid=$!
box=$(wait_window Kestrel-Mazes DIALOG)
[ -z "$(for id in $(windows); do window_type "$id"; done | grep -x NORMAL)" ] ||
    fail "a main window is up beside the error"
focus "$box"
press Return
wait_exit
[ "$game_status" -ne 0 ] || fail "exit status 0 after the error"
grep -qxF 'kestrel-mazes: Cannot open the sound file "snd/Criterr.wav": No such file or directory.' \
    "$work/game.log" || fail "standard error does not say it: $(cat "$work/game.log")"
[ "$(cat "$work/empty/kept.replay")" = "a game played before" ] ||
    fail "the failed start changed the recording: $(head -c 300 "$work/empty/kept.replay")"
