#!/usr/bin/env bash
# The reliability part of the test command. Builds the whole tree with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (clang) in
# build-asan, configured once and incremental after; runs there under CTest
# the unit tests, the replay scenarios, the seed corpora and the broken
# surroundings; then each fuzz target for a bounded time. Any sanitizer
# report, failed test or fuzz finding fails it.
#   scripts/test-reliability.sh [FUZZ_SECONDS]    (default 25 s per target)
# The package and end-to-end tests run in the ordinary build only.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/sanitizers/env.sh"
seconds=${1:-25}

km_asan_ready
status=0
(cd "$km_asan_build" && ctest --output-on-failure -j2 -E '^(install|e2e)\.') || status=1
"$km_root/tests/fuzz/run.sh" "$seconds" || status=1
exit $status
