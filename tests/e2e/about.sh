# When the about window closes, by "Play !" or by its close box, the main
# window comes to the front with the keyboard: the next arrow moves the hero
# without a click on it.
# The moves stay clear of walls, as in keys.sh.
start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "hero 484 324"
focus "$main"
# The pointer off every window: evilwm gives the keyboard to the window the
# pointer enters, and the main window must get it without that help.
xdotool mousemove 0 0

# Help > About from the keyboard: Alt+H drops the menu down, A chooses About;
# "Play !" has the focus.
press alt+h a
about=$(wait_window About)
press Return
wait_gone "$about"
press Left
expect_field "$main" "hero 468 324"

press alt+h a
about=$(wait_window About)
# evilwm's delete command: WM_DELETE_WINDOW to the active window, as a close
# box sends it.
press ctrl+alt+Escape
wait_gone "$about"
press Up
expect_field "$main" "hero 468 308"
