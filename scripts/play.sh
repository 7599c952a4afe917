#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the
# repository root, where it finds its snd folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
cmake --build "$root/build" --target kestrel-mazes
cd "$root"
exec "$root/build/kestrel-mazes" "$@"
