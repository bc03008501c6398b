#!/usr/bin/env bash
# Builds the JPEG scaling benchmark natively (release, no sanitizers) and
# runs it; prints a Markdown table.
#   bench/image/run.sh [runs]      default 5
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
dir=$BUILD_ROOT/bench-native
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$DORVEL_ROOT" -B "$dir" -G Ninja -DORV_DEPS_ROOT="$DEPS_ROOT" \
        -DCMAKE_BUILD_TYPE=Release -DORV_SANITIZE=OFF >/dev/null
fi
cmake --build "$dir" --target jpeg_scale_bench >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$dir/bench/image/jpeg_scale_bench" "${1:-5}"
