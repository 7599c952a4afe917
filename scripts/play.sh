#!/usr/bin/env bash
# Installs what building and running the game needs and is missing, builds
# the game and starts it from the repository root, where it finds its snd
# folder. Arguments go to the game (scripts/play.sh --help lists them). The
# replay driver is built beside it, for replaying what --record wrote.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" --play
cmake --build "$root/build" --target kestrel-mazes kestrel-mazes-replay
cd "$root"
exec "$root/build/kestrel-mazes" "$@"
