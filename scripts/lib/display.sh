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

# Prints the id of a visible top-level window titled exactly TITLE and at
# least MIN_WIDTH pixels wide (a splash or helper window of the same title
# is narrower), or fails.
display_find_window() {  # title min-width
    local id WINDOW X Y WIDTH HEIGHT SCREEN
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
        if [ "${WIDTH:-0}" -ge "$2" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Waits until display_find_window finds the window (printing its id), for
# at most SECONDS; fails early when process PID (if given) has ended.
display_wait_window() {  # title min-width seconds [pid]
    local deadline=$((SECONDS + $3))
    while [ "$SECONDS" -lt "$deadline" ]; do
        display_find_window "$1" "$2" && return 0
        [ -z "${4:-}" ] || kill -0 "$4" 2>/dev/null || return 1
        sleep 0.01
    done
    return 1
}
