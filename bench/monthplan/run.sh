#!/usr/bin/env bash
# Builds the month and year pages' benchmark (Windows, x64) and runs it under
# Wine on a virtual display of its own; prints Markdown tables.
#   bench/monthplan/run.sh [runs]      default 3 runs
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
"$DORVEL_ROOT/scripts/build" win64 >/dev/null
cmake --build "$BUILD_WIN64" --target monthplan_bench >/dev/null
"$DORVEL_ROOT/scripts/with-display" "$DORVEL_ROOT/scripts/wine-exec" \
    "$BUILD_WIN64/bench/monthplan/monthplan_bench.exe" "${1:-3}" | tr -d '\r'
