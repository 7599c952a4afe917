# Where the windows come up, frame included: centred on the screen's work
# area the first time, and later exactly where they were, also after the
# player moved them. The main window's raised frame reaches the client
# area's last column and row.

# frame ID: "X Y WIDTH HEIGHT" of the window with the frame the window
# manager put around it.
frame() {
    local left=0 right=0 top=0 bottom=0 extents X Y WIDTH HEIGHT
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
    [ -z "$extents" ] || read -r left right top bottom <<<"$extents"
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    echo "$((X - left)) $((Y - top)) $((WIDTH + left + right)) $((HEIGHT + top + bottom))"
}

# centred ID: whether the window's frame lies in the middle of the work
# area, to the pixel (half a pixel either way when the sizes do not allow it).
centred() {
    local x y w h ax ay aw ah
    read -r x y w h <<<"$(frame "$1")"
    read -r ax ay aw ah <<<"$(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | tr -d ,)"
    placed="$x $y ${w}x$h in $ax $ay ${aw}x$ah"
    [ $(((2 * x + w) - (2 * ax + aw))) -ge -1 ] && [ $(((2 * x + w) - (2 * ax + aw))) -le 1 ] &&
        [ $(((2 * y + h) - (2 * ay + ah))) -ge -1 ] && [ $(((2 * y + h) - (2 * ay + ah))) -le 1 ]
}
expect_centred() { poll centred "$1" || fail "$2 not centred: $placed"; }

# at ID X Y: whether the window's frame is at X, Y.
at() {
    local x y
    read -r x y _ <<<"$(frame "$1")"
    placed="$x $y"
    [ "$x $y" = "$2 $3" ]
}
expect_at() { poll at "$1" "$2" "$3" || fail "$4 at $placed, not at $2 $3"; }

# ask_exit: the close box's exit question, as it comes up.
ask_exit() {
    focus "$main"
    press ctrl+alt+Escape
    exiter=$(wait_window "Exiting the program")
}
# answer_no: "No" by Escape; the question goes away.
answer_no() {
    focus "$exiter"
    press Escape
    wait_gone "$exiter"
}

start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "bevel 519 359"
expect_centred "$main" "the main window"

ask_exit
expect_centred "$exiter" "the exit question"
read -r first_x first_y _ <<<"$(frame "$exiter")"
answer_no
for showing in 2 3; do
    ask_exit
    expect_at "$exiter" "$first_x" "$first_y" "the exit question, showing $showing,"
    answer_no
done

ask_exit
xdotool windowmove "$exiter" 100 50
poll not at "$exiter" "$first_x" "$first_y" || fail "the exit question did not move"
sleep 0.5
read -r moved_x moved_y _ <<<"$(frame "$exiter")"
answer_no
ask_exit
expect_at "$exiter" "$moved_x" "$moved_y" "the moved exit question"
answer_no

focus "$main"
press F1
rules=$(wait_window "Rules of the game")
expect_centred "$rules" "the rules window"
