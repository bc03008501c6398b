#!/usr/bin/env bash
# Start-up benchmark: the time from launch to the main window shown, for a
# program that only shows a window (bench_minimal_window) and for Dorvel.exe
# on a staged install whose database holds NOTES notes, under the same Wine,
# prefix and virtual display. The two programs take turns, ROUNDS rounds
# each after one unmeasured round; each round starts with a freshly started
# Wine server and services. Prints every round, the medians and the ratio.
#   bench/startup/run.sh [notes] [rounds]       default 10000 notes, 15 rounds
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$DORVEL_ROOT/scripts/lib/wine.sh"
source "$DORVEL_ROOT/scripts/lib/display.sh"
source "$DORVEL_ROOT/scripts/lib/stage.sh"
notes=${1:-10000}
rounds=${2:-15}

"$DORVEL_ROOT/scripts/setup" >/dev/null
"$DORVEL_ROOT/scripts/build" win64 >/dev/null
minimal=$BUILD_WIN64/bench/startup/bench_minimal_window.exe
[ -f "$minimal" ] || die "not built: $minimal"

# Staged on the display the programs will use: the Wine services staging
# starts serve their windows.
display_start
cleanup() {
    wineserver -k 2>/dev/null || true
    display_stop
}
trap cleanup EXIT

bench=$BUILD_ROOT/bench/startup
install=$bench/install
# No start-up tips: they are for the first starts only.
stage_install "$BUILD_WIN64" "$install" "$WINE_ROOT/bench" 1 0 || die "staging failed"
[ -f "$install/Dorvel.exe" ] || die "Dorvel.exe is missing: the main program is not built"

# Notes in the staged database, as a user collects them over eight years:
# three or four a day (one of 20 texts each) up to two months ahead, today included, with texts of
# one to three lines, a few colours, alarms on some coming notes, finished
# and deleted ones among the past.
fill_notes() {  # database count
    local texts=(
        "與客戶開會討論第三季預算"
        "下午三點牙醫門診，記得帶健保卡"
        "繳交電話費與水電費"
        $'專案週報\r\n1. 整理進度\r\n2. 寄給經理'
        "去郵局寄包裹給阿姨"
        "媽媽生日，晚上全家聚餐"
        $'買菜：青菜、豆腐、雞蛋\r\n順便買牛奶'
        "健身房 上肢訓練一小時"
        "讀書會：第七章 心得分享"
        "車子定期保養，里程四萬公里"
        $'出差台中\r\n高鐵 08:30 出發\r\n住宿已訂好'
        "提醒小明繳交學費"
        "整理書房與衣櫃"
        "部門會議 準備簡報資料"
        "朋友婚禮 記得準備紅包"
        "更新電腦防毒軟體"
        $'年度健康檢查\r\n前一晚十點後禁食'
        "回覆廠商報價信件"
        "週末爬山 天氣好再出發"
        "圖書館還書，到期日今天"
    )
    local i hex values=()
    for i in "${!texts[@]}"; do
        hex=$(printf '%s' "${texts[$i]}" | iconv -f UTF-8 -t CP950 | od -An -v -tx1 |
            tr -d ' \n' | tr 'a-f' 'A-F')
        values+=("($i,'$hex')")
    done
    local list
    list=$(IFS=,; echo "${values[*]}")
    sqlite3 -bail "$1" <<SQL
BEGIN;
CREATE TEMP TABLE texts (i INTEGER PRIMARY KEY, hex TEXT);
INSERT INTO texts VALUES $list;
CREATE TEMP TABLE spread AS
WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < $2 - 1)
SELECT k, date('now', 'localtime', ((k * 7919) % 3000 - 2940) || ' days') AS d,
       8 + 3 * (k / 3000) + k % 3 AS h, (k * 15) % 60 AS m, (k + 7 * (k / 3000)) % 20 AS t
FROM n;
INSERT INTO notes (Build_year, Build_month, Build_day, Build_ID, BeginTime, EndTime,
                   Alarm_Flag, AlarmRun_Flag, Alarm_Date, Alarm_Time, Content, Form_Color,
                   IsFinish_Flag, Delete_Flag)
SELECT CAST(strftime('%Y', d) AS INTEGER), CAST(strftime('%m', d) AS INTEGER),
       CAST(strftime('%d', d) AS INTEGER),
       ROW_NUMBER() OVER (PARTITION BY d ORDER BY k),
       printf('%02d:%02d', h, m), printf('%02d:%02d', h + 1, m),
       alarm, alarm,
       CASE alarm WHEN 1 THEN printf('%d/%d/%d', CAST(strftime('%Y', d) AS INTEGER),
            CAST(strftime('%m', d) AS INTEGER), CAST(strftime('%d', d) AS INTEGER))
            ELSE '2000/1/1' END,
       printf('%02d:%02d', h, m),
       (SELECT hex FROM texts WHERE i = t),
       CASE k % 4 WHEN 0 THEN '0x00ACFFFF' WHEN 1 THEN '0x00C0FFC0' WHEN 2 THEN '0x00FFE0C0'
            ELSE '0x00D0D0FF' END,
       CASE WHEN d < date('now', 'localtime') AND k % 2 = 0 THEN 1 ELSE 0 END,
       CASE WHEN d < date('now', 'localtime') AND k % 31 = 0 THEN 1 ELSE 0 END
FROM (SELECT *, CASE WHEN d > date('now', 'localtime') AND k % 5 = 0 THEN 1 ELSE 0 END AS alarm
      FROM spread);
COMMIT;
SQL
}
fill_notes "$install/Pick.mdb" "$notes"
# Starting at log-on switched off ("*"): each round boots the Wine session,
# which would otherwise start Dorvel before the measured launch, and that
# launch would only hand over to it.
wine reg add 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' \
    /v Velkor_Orvana_Dorvel /d '*' /f /reg:64 >/dev/null 2>&1 </dev/null || die "no access to the Run key"
log "$(sqlite3 "$install/Pick.mdb" 'SELECT COUNT(*) FROM notes') notes in $install/Pick.mdb"


# One launch: milliseconds from starting the program to its main window
# shown (visible, top level, its own title), then the program is ended.
measure() {  # title program
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wine_server_start
    local start pid elapsed window
    start=$(date +%s%N)
    (cd "$(dirname "$2")" && exec "$(wine_loader64)" "$2") >/dev/null 2>&1 </dev/null &
    pid=$!
    elapsed=
    if window=$(display_wait_window "$1" 1000 120 "$pid"); then
        elapsed=$((($(date +%s%N) - start) / 1000000))
        # Only the launched process counts, never another instance.
        [ "$(xdotool getwindowpid "$window" 2>/dev/null)" = "$pid" ] ||
            { log "$1's window belongs to another process"; elapsed=; }
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$elapsed" ] || { log "$1 showed no main window"; return 1; }
    echo "$elapsed"
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure bench_minimal_window "$minimal" >/dev/null || die "the minimal program failed"
measure Dorvel "$install/Dorvel.exe" >/dev/null || die "Dorvel failed"
minimal_times=()
dorvel_times=()
for ((round = 1; round <= rounds; round++)); do
    minimal_ms=$(measure bench_minimal_window "$minimal") || die "the minimal program failed"
    dorvel_ms=$(measure Dorvel "$install/Dorvel.exe") || die "Dorvel failed"
    minimal_times+=("$minimal_ms")
    dorvel_times+=("$dorvel_ms")
    log "round $round: minimal $minimal_ms ms, Dorvel $dorvel_ms ms"
done
minimal_median=$(median "${minimal_times[@]}")
dorvel_median=$(median "${dorvel_times[@]}")

echo "| program | rounds (ms) | median (ms) |"
echo "|---|---|---|"
echo "| bench_minimal_window | ${minimal_times[*]} | $minimal_median |"
echo "| Dorvel.exe, $notes notes | ${dorvel_times[*]} | $dorvel_median |"
echo
awk -v d="$dorvel_median" -v m="$minimal_median" 'BEGIN { printf "ratio Dorvel / minimal: %.2f\n", d / m }'
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), $(wine --version)"
