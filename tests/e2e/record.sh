# A game played with real keys and a real click, recorded with --record,
# replays to what the real window showed: kestrel-mazes-replay (KM_REPLAY)
# on the recording ends with the playfield, the hero and the counters the
# screen showed before the game was left, and --show plays it in a window of
# its own whose client area, status bar included, is pixel for pixel the
# real window's at that moment.
# Started by the installed launcher in a folder of the player's own, the
# recording named relative to it: it is written there, and the game finds its
# sounds in the data folder all the same.
mkdir "$work/home"
recording=$work/home/game.replay
(cd "$work/home" && exec "$root/usr/games/kestrel-mazes" --record game.replay) >"$work/game.log" 2>&1 &
game_pid=$!
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "hero 484 324"
check_labyrinth "$main"
focus "$main"

cells() { field "$main" | tail -n 22; }
# The pistol, when a walk clear of the walls reaches it; then a shot.
if keys=$(cells | awk -v goal=pistol -f "$(dirname "$check")/walk.awk"); then
    press $keys
    poll field_holds "$main" && [ -z "$(cells | tr -d '.#EXITKH\n')" ] ||
        fail "the pistol is still there: $(cells)"
    press space
    sleep 1
fi
# Once into a wall's reach: the hero dies and starts again.
keys=$(cells | awk -v goal=wall -f "$(dirname "$check")/walk.awk") || fail "no wall in reach: $(cells)"
press $keys
expect_field "$main" "hero 484 324"
press F2
sleep 0.5
check_labyrinth "$main"
# The joke's message box, answered by Return.
xdotool mousemove --window "$main" 20 60 click 1
box=$(wait_window Kestrel-Mazes DIALOG)
focus "$box"
press Return
wait_gone "$box"
# The close box's question, answered No by Escape.
focus "$main"
press ctrl+alt+Escape
exiter1=$(wait_window "Exiting the program")
focus "$exiter1"
press Escape
wait_gone "$exiter1"
focus "$main"
press Left Up
expect_field "$main" "hero 468 308"
sleep 0.3
shown=$(field "$main")

# Game > Exit > Yes, from the keyboard.
press alt+g e
exiter1=$(wait_window "Exiting the program")
focus "$exiter1"
press alt+y
wait_exit
[ "$game_status" -eq 0 ] || fail "exit status $game_status"
[ "$(tail -n 1 "$recording")" = dump ] || fail "the recording does not end with dump"
[ ! -e "$(desktop_key Path)/game.replay" ] || fail "the recording went into the data folder"

# The replay's state block against the screen's reading.
(cd "$(desktop_key Path)" && "$KM_REPLAY" "$recording") >"$work/replayed" 2>&1 ||
    fail "the replay failed: $(cat "$work/replayed")"
replayed=$(awk '
    /^picture$/ { inside = 1; next }
    inside && /^hero / { inside = 0 }
    inside { row[n++] = $0 }
    /^hero / {
        split($2, r, "="); split($3, c, "="); split($4, l, "="); split($5, t, "=")
        line = row[r[2]]
        row[r[2]] = substr(line, 1, c[2]) "H" substr(line, c[2] + 2)
        print "hero " l[2] " " t[2]
        for (i = 0; i < 22; ++i) print row[i]
    }' "$work/replayed")
[ "$replayed" = "$(grep -v '^\(client\|bevel\|pixels\|bar\)' <<<"$shown")" ] ||
    fail "the replay ends elsewhere:"$'\n'"$replayed"$'\n'"the screen showed:"$'\n'"$shown"
[ "$(grep -cx 'sound exploder' "$work/replayed")" -eq 1 ] || fail "not one death in the replay"
grep -q '^message Hey' "$work/replayed" || fail "no joke in the replay"
grep -qx 'close main' "$recording" && grep -qx 'key escape' "$recording" ||
    fail "the close box and its answer are not in the recording"
grep -qx "main enabled=0 ended=1" "$work/replayed" || fail "the replay did not end the game"

# Watched: the recording up to Game > Exit, then held on the screen.
line=$(grep -n '^menu game.exit$' "$recording" | tail -n 1 | cut -d: -f1)
{ head -n $((line - 1)) "$recording"; echo "wait 600000"; } >"$work/watch.replay"
(cd "$(desktop_key Path)" && exec "$KM_REPLAY" --show "$work/watch.replay") >"$work/game.log" 2>&1 &
game_pid=$!
watched=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$watched" "$(grep '^pixels ' <<<"$shown")"
