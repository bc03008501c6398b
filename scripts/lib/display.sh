# A virtual X display of our own for Wine windows. Sourced after common.sh.
# shellcheck shell=bash

XVFB_PID=
WM_PID=

# Starts Xvfb on a free display (Xvfb picks it) with a small window manager,
# and exports DISPLAY. Without a window manager, hiding a window stalls and
# focus follows the mouse.
display_start() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number=
    read -r -t 20 number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || die "Xvfb did not start"
    export DISPLAY=:$number
    openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    log "virtual display $DISPLAY (Xvfb $XVFB_PID, openbox $WM_PID)"
}

display_stop() {
    local pid
    for pid in $WM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    WM_PID= XVFB_PID=
}
