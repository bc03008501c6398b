#!/usr/bin/env bash
# Builds the JPEG scaling benchmark natively (release, no sanitizers) and
# runs it; prints a Markdown table.
#   bench/image/run.sh [runs]      default 5
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$DORVEL_ROOT/bench/common/native.sh"
bench_native_build jpeg_scale_bench
dir=$BENCH_NATIVE
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$dir/bench/image/jpeg_scale_bench" "${1:-5}"
