#!/usr/bin/env bash
# command_line.sh GAME REPLAY VERSION SND: a table of command lines, each run
# with no display and SDL's disk audio driver, whose file would show any sound
# output opened. Each row: the exit status, what standard output holds, and
# the one line standard error holds (or nothing). SND is the game's snd/.
set -uo pipefail
game=$(realpath "$1")
replay=$(realpath "$2")
version=$3
snd=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CACHE_HOME=$work/cache

# A display number that no server answers.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done

failures=0
# check STATUS OUT ERR -- COMMAND...: OUT is a fixed string standard output
# must contain ("" for empty output), ERR one standard error must contain in
# its only line ("" for no output at all, "*" for whatever Qt says). Standard
# input is the file $input when set, else a short script through a pipe.
check() {
    local status=$1 out=$2 err=$3
    shift 4
    local got problems=()
    if [ -n "${input:-}" ]; then cat "$input"; else printf 'clock 1000\nstart\ndump\n'; fi |
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" "$@" >stdout.txt 2>stderr.txt
    got=$?
    [ "$got" -eq "$status" ] || problems+=("exit status $got, not $status")
    if [ -z "$out" ]; then
        [ ! -s stdout.txt ] || problems+=("standard output is not empty")
    else
        grep -qF -- "$out" stdout.txt || problems+=("standard output lacks: $out")
    fi
    if [ "$err" = "*" ]; then
        :
    elif [ -z "$err" ]; then
        [ ! -s stderr.txt ] || problems+=("standard error is not empty")
    else
        [ "$(wc -l <stderr.txt)" -eq 1 ] || problems+=("standard error is not one line")
        grep -qF -- "$err" stderr.txt || problems+=("standard error lacks: $err")
    fi
    [ ! -e "$work/audio.raw" ] || problems+=("it opened the sound output")
    ls core* >/dev/null 2>&1 && problems+=("it dumped core")
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "FAIL: ${*##*/}"
        printf '  %s\n' "${problems[@]}"
        sed 's/^/  stdout: /' stdout.txt | head -20
        sed 's/^/  stderr: /' stderr.txt | head -20
    else
        echo "ok: ${*##*/}"
    fi
    rm -f "$work/audio.raw" core*
}

for program in "$game" "$replay"; do
    name=${program##*/}
    check 0 "Usage: $name [options]" "" -- "$program" --help
    check 0 "--version" "" -- "$program" -h
    check 0 "$name $version" "" -- "$program" --version
    check 2 "" "$name: Unknown option 'bogus'." -- "$program" --bogus
    check 2 "" "$name: Unknown option 'q'." -- "$program" -q --help
done
check 2 "" "kestrel-mazes: Unexpected argument 'maze'." -- "$game" maze
check 0 "--scale <N>" "" -- "$game" --help
for bad in 0 5 x 2.0 "" " 2" "2 " +3 -1 02 4294967297; do
    check 2 "" "kestrel-mazes: Option 'scale' takes a whole number from 1 to 4, not '$bad'." \
        -- "$game" --scale "$bad"
done
check 2 "" "kestrel-mazes: Missing value after '--scale'." -- "$game" --scale
check 2 "" "kestrel-mazes-replay: Unexpected argument 'two'." -- "$replay" one two

# Ulimited core size, so that an abort would leave a core in most set-ups;
# the exit status tells it in all.
ulimit -c unlimited 2>/dev/null
check 1 "" "kestrel-mazes: cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY is set)" \
    -- "$game"
check 1 "" "kestrel-mazes: cannot open a display (DISPLAY=:$display)" \
    -- env DISPLAY=":$display" "$game"
check 1 "" "kestrel-mazes: cannot open a display (DISPLAY=:$display)" \
    -- env DISPLAY=":$display" "$game" --scale=4
check 1 "" "kestrel-mazes-replay: cannot open a display (QT_QPA_PLATFORM=xcb," \
    -- env QT_QPA_PLATFORM=xcb "$replay"

# The script from standard input, named or not (offscreen by default). Here
# is no snd/: the replay prints the error and its dump, and ends with status 1
# where the game would have ended; with snd/ it runs to its end.
check 1 "error Cannot open the sound file \"snd/Criterr.wav\"" "*" -- "$replay" -
check 1 " ended=1" "*" -- "$replay"
mkdir with-snd
ln -s "$snd" with-snd/snd
check 0 "main enabled=1 ended=0" "*" -- sh -c 'cd with-snd && exec "$0"' "$replay"

# --record: only a regular file, refused before any window; a start that
# fails (here: no display) leaves an existing file as it was and makes none.
mkfifo fifo
for target in /dev/full fifo .; do
    case $target in
        .) why="it is a folder, not a file" ;;
        *) why="it is not a regular file" ;;
    esac
    check 2 "" "kestrel-mazes: cannot write $target: $why" -- timeout 20 "$game" --record "$target"
done
check 2 "" "kestrel-mazes: cannot write no/such/game.replay: No such file or directory" \
    -- "$game" --record no/such/game.replay
echo "a game played before" >kept.replay
check 1 "" "kestrel-mazes: cannot open a display" -- "$game" --record kept.replay
[ "$(cat kept.replay)" = "a game played before" ] || {
    failures=$((failures + 1))
    echo "FAIL: a failed start changed the recording it was given: $(head -c 200 kept.replay)"
}
check 1 "" "kestrel-mazes: cannot open a display" -- "$game" --record made.replay
[ ! -e made.replay ] || { failures=$((failures + 1)); echo "FAIL: a failed start left made.replay"; }

# The replay driver's input: only a regular file or a pipe, bounded; errors
# quote a short prefix of the input, escaped.
mkdir folder
check 2 "" "kestrel-mazes-replay: cannot read folder: it is a folder, not a file" \
    -- "$replay" folder
check 2 "" "kestrel-mazes-replay: cannot read /dev/zero: it is neither a regular file nor a pipe" \
    -- timeout 20 "$replay" /dev/zero
check 2 "" \
    "kestrel-mazes-replay: cannot read standard input: it is neither a regular file nor a pipe" \
    -- sh -c 'exec "$0" </dev/zero' "$replay"
check 2 "" "kestrel-mazes-replay: cannot read missing.replay: No such file or directory" \
    -- "$replay" missing.replay
{ printf 'clock 1000\nstart\n'; head -c $((64 << 20)) /dev/zero | tr '\0' '\n'; } >large.replay
input=large.replay check 2 "" "error line 67108850: the script is larger than 64 MiB" \
    -- timeout 60 "$replay"
rm large.replay

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
