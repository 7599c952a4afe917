#!/usr/bin/env bash
# Builds the fuzz target of the open path with clang into its own folder and
# runs it for a while. Usage: tests/fuzz/run.sh [SECONDS]   (default 20)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-20}
build="$root/fuzz-open"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target km_fuzz_open >/dev/null
# New inputs go to the work folder; the seeds in the tree stay as they are.
mkdir -p "$build/corpus"
"$build/km_fuzz_open" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/" -print_final_stats=1 "$build/corpus" "$here/corpus/open"
