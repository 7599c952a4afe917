# Started in a folder without snd, the game reports the missing sound file
# and ends with a non-zero status, never showing its main window.
mkdir "$work/empty"
start_program "$work/empty"
box=$(wait_window Kestrel-Mazes DIALOG)
[ -z "$(for id in $(windows); do window_type "$id"; done | grep -x NORMAL)" ] ||
    fail "a main window is up beside the error"
focus "$box"
press Return
wait_exit
[ "$game_status" -ne 0 ] || fail "exit status 0 after the error"
