#!/usr/bin/env bash
# Builds the alarm benchmark natively (release, no sanitizers) and runs it;
# prints Markdown tables.
#   bench/alarms/run.sh [notes] [alarms today] [runs]   default 100000 2000 15
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$DORVEL_ROOT/bench/common/native.sh"
bench_native_build alarms_bench
dir=$BENCH_NATIVE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$dir/bench/alarms/alarms_bench" "$work" "${1:-100000}" "${2:-2000}" "${3:-15}"
