#!/usr/bin/env bash
# real_game.sh GAME CASE: the real game in a private X server, in surroundings
# that lack something, must keep answering and end cleanly by Game > Exit.
#   device_gone    the audio device disappears during play (SDL's disk driver
#                  whose file may grow only so far): one line, then silence
#   no_soundfont   no General MIDI soundfont installed: one line, silent music
#   no_fonts       none of the fonts installed
# The last two hide folders in a private mount namespace; where that is not
# allowed the case is skipped (77).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game=$(realpath "$1")
case_name=$2
source "$here/xsession.sh"

# hide FOLDER...: sets hidden to a command prefix that runs a program with
# each FOLDER replaced by an empty one.
hide() {
    local mounts="" folder
    for folder in "$@"; do mounts+="[ ! -d $folder ] || mount -t tmpfs none $folder; "; done
    hidden=(unshare -m --propagation private sh -c "$mounts exec \"\$0\"")
}
unshare -m --propagation private sh -c 'mount -t tmpfs none /mnt' 2>/dev/null ||
    { [ "$case_name" = device_gone ] || { echo "SKIP: no private mounts here"; exit 77; }; }

x_start
cp -r "$here/../../snd" "$x_work/snd"
export SDL_AUDIODRIVER=dummy

case $case_name in
device_gone)
    # About a second and a half of sound fits; then the writes fail.
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$x_work/device.raw
    game_start "$x_work" sh -c 'trap "" XFSZ; ulimit -f 512; exec "$0"' "$game"
    said="the sound device went away; playing silently"
    ;;
no_soundfont)
    hide /usr/share/sounds /usr/share/soundfonts
    game_start "$x_work" "${hidden[@]}" "$game"
    said="no General MIDI soundfont found; music plays silently"
    ;;
no_fonts)
    hide /usr/share/fonts /usr/share/wine/fonts /usr/local/share/fonts /var/cache/fontconfig
    game_start "$x_work" "${hidden[@]}" "$game"
    said=
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac

game_window Kestrel-Mazes >/dev/null
if [ -n "$said" ]; then
    says() { grep -qF "$said" "$x_work/game.log"; }
    poll 30 says || fail "the game did not say: $said"
fi
game_answers
game_quit
echo "ok: $case_name"
