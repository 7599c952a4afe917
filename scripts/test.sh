#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
# the ordinary build under CTest (window tests on Qt's offscreen platform,
# end-to-end tests in an Xvfb they start and stop themselves), then what
# needs no Qt cross-built for Windows and tested under Wine
# (scripts/test-windows.sh, which installs the cross compiler and Wine), then
# the browser edition compiled to WebAssembly and tested under node and in a
# headless Chromium (scripts/test-web.sh, which installs Emscripten and the
# browser), then the sanitizer build with the fuzz targets
# (scripts/test-reliability.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
cmake --build "$root/build"
status=0
(cd "$root/build" && ctest --output-on-failure -j2 "$@") || status=1
"$root/scripts/test-windows.sh" || status=1
"$root/scripts/test-web.sh" || status=1
"$root/scripts/test-reliability.sh" || status=1
exit $status
