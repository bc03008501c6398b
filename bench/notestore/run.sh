#!/usr/bin/env bash
# Builds the note store's benchmark natively (release, no sanitizers) and
# runs it; prints a Markdown table.
#   bench/notestore/run.sh [notes] [runs]      default 100000 notes, 15 runs
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$DORVEL_ROOT/bench/common/native.sh"
bench_native_build notestore_bench
dir=$BENCH_NATIVE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$dir/bench/notestore/notestore_bench" "$work" "${1:-100000}" "${2:-15}"
