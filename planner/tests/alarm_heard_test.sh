#!/usr/bin/env bash
# End to end: the real Dorvel.exe from a staged install, with a speaker
# alarm (tone 20) stored for the next minute. Its note rings at that
# minute and is heard on the test sound server (2,000 Hz, recorded from the
# null sink's monitor); a click on "請按我 , 關閉鬧鈴" dismisses it, which
# stores AlarmRun_Flag 0.
#   alarm_heard_test.sh <Windows build tree>
# Needs the display and the sound server scripts/test starts.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$DORVEL_ROOT/scripts/lib/wine.sh"
source "$DORVEL_ROOT/scripts/tests/lib/checks.sh"
build=$(cd "${1:?usage: $0 <Windows build tree>}" && pwd)
[ -n "${DISPLAY:-}" ] && [ -n "${ORVANA_SOUND_SINK:-}" ] ||
    die "needs the display and the sound server of scripts/test"

work=$(mktemp -d "$build/alarm-heard.XXXXXX")
recorder=
finish() {
    [ -z "$recorder" ] || kill -INT "$recorder" 2>/dev/null
    WINEPREFIX=$work/wine wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
install=$work/install
"$DORVEL_ROOT/scripts/stage" --build "$build" --to "$install" --prefix "$work/wine" --fresh --tips 0 \
    >"$work/stage.log" 2>&1 || { cat "$work/stage.log"; exit 1; }
wine_env "$work/wine"

# The alarm's minute: the next one, or the one after when this one is
# nearly over (the program must be up and its timer ticking first).
now=$(date +%s)
due=$(( (now / 60 + ($(date +%S) < 40 ? 1 : 2)) * 60 ))
day=$(date -d "@$due" +%Y/%-m/%-d)
minute=$(date -d "@$due" +%H:%M)
read -r year month mday <<<"$(date -d "@$due" '+%Y %-m %-d')"
content=$(printf '到點響鈴的記事' | iconv -f UTF-8 -t CP950 | xxd -p -u | tr -d '\n')
# Placed at 100, 100 and 262 x 231, so the click finds its alarm text.
sqlite3 "$install/Pick.mdb" "INSERT INTO notes (Build_year, Build_month, Build_day, Build_ID,
    BeginTime, EndTime, Alarm_Flag, AlarmRun_Flag, Alarm_LiLiSec, Alarm_Hertz, Alarm_Date,
    Alarm_Time, Alarm_Type, Content, Form_Top, Form_Left, Form_Height, Form_Width)
    VALUES ($year, $month, $mday, 1, '$minute', '$minute', 1, 1, 30, 20, '$day', '$minute', '0',
    '$content', 100, 100, 231, 262)" || exit 1

wine "$install/Dorvel.exe" >/dev/null 2>&1 </dev/null &

# Recording has started when samples arrive (an idle null sink renders
# ahead; see platform/sound/tests).
parec -d "$ORVANA_SOUND_SINK.monitor" --raw --format=s16le --rate=44100 --channels=2 \
    --latency-msec=20 >"$work/ring.raw" &
recorder=$!
for _ in $(seq 250); do [ -s "$work/ring.raw" ] && break; sleep 0.02; done

# Rings for its 30 seconds unless dismissed: let it ring a few, then click.
sleep $((due - $(date +%s) + 4))
xdotool mousemove 231 215 click 1
dismissed_at=$(date +%s)
for _ in $(seq 20); do
    [ "$(sqlite3 "$install/Pick.mdb" "SELECT AlarmRun_Flag FROM notes WHERE Build_ID = 1" 2>/dev/null)" = 0 ] && break
    sleep 0.5
done
sleep 2
kill -INT "$recorder"
wait "$recorder" 2>/dev/null
recorder=

# The recording's strongest frequency, and how long from the first sound to
# the last, silence trimmed at both ends.
read -r peak length <<<"$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/ring.raw" -n remix 1 \
    silence 1 0.05 2% reverse silence 1 0.05 2% reverse stat -freq 2>&1 |
    awk 'NF == 2 && $1 + 0 == $1 && $2 + 0 > best { best = $2 + 0; hz = $1 }
         /^Length \(seconds\)/ { len = $3 }
         END { printf "%d %.3f\n", hz + 0, len + 0 }')"
log "heard $peak Hz for $length s; clicked at $((dismissed_at - due)) s into the minute"
expect "the ringing heard at 2,000 Hz" "$(awk -v p="$peak" 'BEGIN { print (p >= 1960 && p <= 2040) ? "yes" : "no" }')" yes
# Beeps from the minute's start to the click (about 4 s), not the 30 s it
# would ring undismissed.
expect "heard until the click" "$(awk -v l="$length" 'BEGIN { print (l >= 1.5 && l <= 12) ? "yes" : "no" }')" yes
expect "the dismissal stored" \
    "$(sqlite3 "$install/Pick.mdb" "SELECT AlarmRun_Flag FROM notes WHERE Build_ID = 1")" 0

checks_done "alarm heard"
