#!/usr/bin/env bash
# The alarm's sounds are heard: records the test sound server's null sink
# (scripts/lib/sound.sh) while sound_play.exe plays under Wine, and checks
# the recording with sox: the strongest frequency and how long the sound
# lasts, silence trimmed at both ends. A return code alone proves nothing
# (the system's MCI mpegvideo path reports success and plays nothing here).
#   sound_heard_test.sh path/to/sound_play.exe fixtures-folder
set -uo pipefail
PLAY=$1
FIXTURES=$2
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)

if [ -z "${ORVANA_SOUND_SINK:-}" ]; then
    echo "FAIL: no test sound server; run the tests through scripts/test"
    exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/sound-heard.XXXXXX")
trap 'rm -rf "$work"' EXIT

windows_path() { local p="Z:$1"; echo "${p//\//\\}"; }

# Records the sink's monitor while sound_play runs with the arguments;
# leaves the recording (raw 16-bit stereo at 44.1 kHz) in $work/$1.raw and
# the exit code in $played.
played=
record() {  # name sound_play-args...
    local name=$1
    shift
    parec -d "$ORVANA_SOUND_SINK.monitor" --raw --format=s16le --rate=44100 --channels=2 \
        --latency-msec=20 >"$work/$name.raw" &
    local recorder=$! tries=0
    # Recording has started when samples arrive. An idle null sink renders
    # up to 2 s ahead, so the first samples of a new recorder come only
    # when that block has passed; from then on they come every 20 ms.
    until [ -s "$work/$name.raw" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 250 ] || ! kill -0 "$recorder" 2>/dev/null; then
            echo "FAIL: parec did not start recording"
            exit 1
        fi
        sleep 0.02
    done
    "$ROOT/scripts/wine-exec" "$PLAY" "$@" >"$work/$name.out" 2>&1
    played=$?
    # The last blocks reach the monitor a little after the device is done.
    sleep 0.5
    kill -INT "$recorder"
    wait "$recorder" 2>/dev/null
}

# Prints "peak-hertz seconds" of the sound in a recording: "0 0" for silence.
heard() {
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n remix 1 silence 1 0.05 2% reverse silence 1 0.05 2% reverse stat -freq 2>&1 |
        awk 'NF == 2 && $1 + 0 == $1 && $2 + 0 > best { best = $2 + 0; hz = $1 }
             /^Length \(seconds\)/ { len = $3 }
             END { printf "%d %.3f\n", hz + 0, len + 0 }'
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

WAV=$(windows_path "$FIXTURES/tone-1000hz.wav")
MP3=$(windows_path "$FIXTURES/tone-1500hz.mp3")
MID=$(windows_path "$FIXTURES/note.mid")
MISSING=$(windows_path "$FIXTURES/no-such-song.mp3")

# name | sound_play arguments | exit code | hertz | seconds ± tolerance
# (hertz 0: nothing may be heard). The ringing restarts the 1.5 s song
# while fewer than 4 s have passed: three plays, 4.5 s; stopped 0.5 s
# into the song it is silent at once, not after its 1.5 s. MIDI has no
# synthesiser under this harness: it does not open, and the ringing
# falls back to the tone.
CASES=(
    "tone-2000hz-1s|tone 2000 1000|0|2000|1.0|0.15"
    "tone-2000hz-100ms|tone 2000 100|0|2000|0.1|0.06"
    "wav-once|music $WAV|0|1000|1.0|0.15"
    "mp3-once|music $MP3|0|1500|1.5|0.2"
    "mp3-ringing|music $MP3 --ring 4000|0|1500|4.5|0.35"
    "mp3-stopped|music $MP3 --stop-after 500|0|1500|0.5|0.25"
    "missing-file|music $MISSING|3|0|0|0"
    "midi-without-synthesiser|music $MID|3|0|0|0"
)

for row in "${CASES[@]}"; do
    IFS='|' read -r name args code hertz seconds tolerance <<<"$row"
    # shellcheck disable=SC2086  # the arguments are words
    record "$name" $args
    read -r peak length <<<"$(heard "$work/$name.raw")"
    echo "$name: exit $played, heard $peak Hz for $length s"
    [ "$played" -eq "$code" ] || fail "$name: exit code $played, expected $code ($(cat "$work/$name.out"))"
    if [ "$hertz" -eq 0 ]; then
        [ "$peak" -eq 0 ] || fail "$name: heard $peak Hz for $length s where nothing should play"
        continue
    fi
    awk -v p="$peak" -v h="$hertz" 'BEGIN { exit !(p >= h - 40 && p <= h + 40) }' ||
        fail "$name: strongest frequency $peak Hz, expected $hertz Hz"
    awk -v l="$length" -v s="$seconds" -v t="$tolerance" 'BEGIN { exit !(l >= s - t && l <= s + t) }' ||
        fail "$name: sound lasted $length s, expected $seconds ± $tolerance s"
done

[ "$failures" -eq 0 ] && echo "every sound was heard as expected"
exit $((failures > 0))
