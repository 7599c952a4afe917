#!/usr/bin/env bash
# Builds the browser edition with its tests (scripts/build-web.sh) and runs
# them with CTest: what needs no Qt compiled to WebAssembly under node, and
# the page in a headless Chromium. Installs what is missing first
# (scripts/deps-web.txt, scripts/deps-web-test.txt).
#   scripts/test-web.sh [CTEST_ARGS...]
# The tree is build-web (KM_WEB_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KM_WEB_BUILD_DIR:-$root/build-web}

"$root/scripts/install-packages.sh" "$root/scripts/deps-web-test.txt"
"$root/scripts/build-web.sh"
cd "$build" && ctest --output-on-failure -j2 "$@"
