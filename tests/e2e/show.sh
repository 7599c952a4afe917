# kestrel-mazes-replay --show takes no input but the script's: the arrows,
# F1, F2, the space bar, Escape and a click on the playfield, given while it
# plays, change nothing, and it prints what the plain replay (KM_REPLAY)
# prints.
cat >"$work/watch.replay" <<'SCRIPT'
clock 1000
start
wait 6000
key left
tick rules
wait 6000
tick music
dump
SCRIPT
data=$(desktop_key Path)
expected=$(cd "$data" && "$KM_REPLAY" "$work/watch.replay") || fail "the plain replay failed"
(cd "$data" && exec "$KM_REPLAY" --show "$work/watch.replay") >"$work/watched" 2>"$work/game.log" &
game_pid=$!
watched=$(wait_window Kestrel-Mazes NORMAL)
focus "$watched"
press Up F2 space Right
xdotool mousemove --window "$watched" 20 60 click 1
focus "$watched"
press F1 Escape Up F2
wait_exit
[ "$game_status" -eq 0 ] || fail "exit status $game_status"
[ "$(cat "$work/watched")" = "$expected" ] ||
    fail "the watched replay differs:"$'\n'"$(diff <(echo "$expected") "$work/watched")"
