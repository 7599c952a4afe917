#!/usr/bin/env bash
# Builds the browser edition (scripts/build-web.sh) and serves it on
# 127.0.0.1, printing the address to open; Ctrl+C stops it.
#   scripts/play-web.sh [PORT]      (by default any free port)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KM_WEB_BUILD_DIR:-$root/build-web}
"$root/scripts/build-web.sh" web_site web_site_zip >&2
echo "The game's page (and $build/kestrel-mazes-web.zip for a static host):" >&2
exec python3 "$root/web/serve.py" "$build/site" "${1:-0}"
