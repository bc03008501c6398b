#!/usr/bin/env bash
# Builds the search tab's benchmark (Windows, x64) and runs it under Wine on
# a virtual display of its own, then times the same statements in the
# sqlite3 program on the same database files; prints Markdown tables.
#   bench/search/run.sh [runs]      default 5 runs per size
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
"$DORVEL_ROOT/scripts/build" win64 >/dev/null
cmake --build "$BUILD_WIN64" --target search_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=${1:-5}
"$DORVEL_ROOT/scripts/with-display" "$DORVEL_ROOT/scripts/wine-exec" \
    "$BUILD_WIN64/bench/search/search_bench.exe" "Z:${work//\//\\}" "$runs" | tr -d '\r'
echo
echo "The bare statements in the sqlite3 program (median of $runs, ms):"
echo
echo "| notes | all | keyword |"
echo "|---:|---:|---:|"
all="SELECT * FROM notes WHERE Delete_Flag = 0 ORDER BY Build_year DESC, Build_month DESC, Build_day DESC, BeginTime, EndTime;"
keyword="SELECT * FROM notes WHERE Content LIKE '%B77CC4B3%' AND  Delete_Flag = 0 ORDER BY Build_year DESC, Build_month DESC, Build_day DESC, BeginTime, EndTime;"
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
time_cli() {
    local file=$1 statement=$2
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        sqlite3 "$file" "$statement" >/dev/null
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done | median | awk '{ printf "%.1f", $1 / 1000 }'
}
for n in 1000 10000 100000; do
    file=$work/search-$n.mdb
    echo "| $n | $(time_cli "$file" "$all") | $(time_cli "$file" "$keyword") |"
done
