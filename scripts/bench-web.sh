#!/usr/bin/env bash
# Builds the browser edition's site (scripts/build-web.sh) and measures it in
# a headless Chromium (bench/web/page_bench.py): the page's weight gzipped,
# the time from navigation to the first painted playfield against a page
# that paints an empty canvas, and the CPU all of Chromium's processes spend
# over 20 s idle, without a gesture against the empty canvas and with the
# music playing against a page that only loops the same piece. Installs what
# is missing first (scripts/deps-web-test.txt). Prints one table; about ten
# minutes.
#   scripts/bench-web.sh [--runs N] [--idle S] [--idle-runs N] [--breakdown N] [--quick]
# The tree is build-web (KM_WEB_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KM_WEB_BUILD_DIR:-$root/build-web}

"$root/scripts/install-packages.sh" "$root/scripts/deps-web-test.txt"
"$root/scripts/build-web.sh" web_site >/dev/null
exec /usr/bin/python3 "$root/bench/web/page_bench.py" "$@" "$build/site"
