#!/usr/bin/env bash
# Runs a Windows console program under Wine without a display: the emulator of
# the MinGW-w64 toolchain, through which CTest runs the cross-built tests.
#   cmake/toolchains/wine-run.sh PROGRAM.exe [ARGS...]
# Exits with the program's status; without a program it only makes the prefix.
# The prefix is WINEPREFIX, by default one per user under ~/.cache; its first
# start takes seconds, so it is made once, under a lock, before a program runs
# in it (tests may start in parallel).
set -euo pipefail
loader=${KM_WINE:-}
if [ -z "$loader" ]; then
    # Debian's wine64 keeps its loader off PATH.
    for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            loader=$candidate
            break
        fi
    done
fi
if [ -z "$loader" ]; then
    echo "wine-run.sh: no Wine (Debian: apt-get install wine64)" >&2
    exit 127
fi

export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrel-mazes/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# Nothing that would want a window: no Mono or Gecko installer, no menu
# entries, no display.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

ready=$WINEPREFIX/.kestrel-mazes-ready
if [ ! -e "$ready" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -e "$ready" ]; then
        if ! log=$("$loader" wineboot --init 2>&1); then
            printf 'wine-run.sh: could not make the Wine prefix %s:\n%s\n' "$WINEPREFIX" "$log" >&2
            exit 1
        fi
        touch "$ready"
    fi
    exec 9>&-
fi
[ $# -eq 0 ] || exec "$loader" "$@"
