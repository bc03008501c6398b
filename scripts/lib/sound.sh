# A PulseAudio server of our own with a null sink, so that Wine has a sound
# device and tests can record what it plays (the sink's monitor). Sourced
# after common.sh.
# shellcheck shell=bash

SOUND_PID=
# The sink every Wine program plays to; tests record "$ORVANA_SOUND_SINK.monitor".
SOUND_SINK=orvana

# Starts the server in a private runtime folder (no user session, no other
# server is touched; as root too), waits until it answers, makes the null
# sink the default and exports what clients (Wine, parec) need.
sound_start() {
    local dir
    dir=$(mktemp -d "${TMPDIR:-/tmp}/orvana-sound.XXXXXX")
    export XDG_RUNTIME_DIR=$dir
    export PULSE_RUNTIME_PATH=$dir/pulse
    export PULSE_STATE_PATH=$dir/state
    export PULSE_SERVER=unix:$dir/pulse/native
    export PULSE_COOKIE=$dir/cookie
    # -n: no default script (no hardware, no session modules); anonymous
    # clients, so no cookie is shared with anyone.
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --disallow-exit --log-target=file:"$dir/server.log" \
        --load="module-null-sink sink_name=$SOUND_SINK rate=44100 channels=2" \
        --load="module-native-protocol-unix socket=$dir/pulse/native auth-anonymous=1" \
        >/dev/null 2>&1 </dev/null &
    SOUND_PID=$!
    local tries=0
    until pactl info >/dev/null 2>&1; do
        kill -0 "$SOUND_PID" 2>/dev/null || die "the sound server did not start ($dir/server.log)"
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || die "the sound server does not answer"
        sleep 0.05
    done
    pactl set-default-sink "$SOUND_SINK"
    pactl set-default-source "$SOUND_SINK.monitor"
    export ORVANA_SOUND_SINK=$SOUND_SINK
    log "sound server $PULSE_SERVER (PulseAudio $SOUND_PID, sink $SOUND_SINK)"
}

sound_stop() {
    [ -n "$SOUND_PID" ] || return 0
    kill "$SOUND_PID" 2>/dev/null && wait "$SOUND_PID" 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"
    SOUND_PID=
}
