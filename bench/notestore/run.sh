#!/usr/bin/env bash
# Builds the note store's benchmark natively (release, no sanitizers) and
# runs it; prints a Markdown table.
#   bench/notestore/run.sh [notes] [runs]      default 100000 notes, 15 runs
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
dir=$BUILD_ROOT/bench-native
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$DORVEL_ROOT" -B "$dir" -G Ninja -DORV_DEPS_ROOT="$DEPS_ROOT" \
        -DCMAKE_BUILD_TYPE=Release -DORV_SANITIZE=OFF >/dev/null
fi
cmake --build "$dir" --target notestore_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$dir/bench/notestore/notestore_bench" "$work" "${1:-100000}" "${2:-15}"
