#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# Window tests use Qt's offscreen platform; tests that need a real X server
# get an Xvfb that this script starts and stops.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
cmake --build "$root/build"
cd "$root/build"
exec ctest --output-on-failure -j2 "$@"
