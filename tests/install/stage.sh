#!/bin/sh
# stage.sh BUILD_DIR ROOT [destdir]: a fresh install of the build tree, the
# way a user runs it (prefix ROOT/usr) or a package build (prefix /usr,
# DESTDIR=ROOT).
set -eu
rm -rf "$2"
if [ "${3:-}" = destdir ]; then
    DESTDIR=$2 exec "${CMAKE:-cmake}" --install "$1" --prefix /usr
fi
exec "${CMAKE:-cmake}" --install "$1" --prefix "$2/usr"
