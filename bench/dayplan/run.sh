#!/usr/bin/env bash
# Builds the day page's benchmark (Windows, x64) and runs it under Wine on a
# virtual display of its own; prints a Markdown table.
#   bench/dayplan/run.sh [runs]      default 3 runs per size
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
"$DORVEL_ROOT/scripts/build" win64 >/dev/null
cmake --build "$BUILD_WIN64" --target dayplan_bench >/dev/null
"$DORVEL_ROOT/scripts/with-display" "$DORVEL_ROOT/scripts/wine-exec" \
    "$BUILD_WIN64/bench/dayplan/dayplan_bench.exe" "${1:-3}" | tr -d '\r'
