# Checks of the script tests: each failed check is logged and counted, and
# the test ends with checks_done.
# shellcheck shell=bash

failures=0
expect() {  # what actual expected
    [ "$2" = "$3" ] && return
    log "FAILED: $1: got '$2', expected '$3'"
    failures=$((failures + 1))
}
yes_no() { if "$@"; then echo yes; else echo no; fi; }
checks_done() {  # name
    [ "$failures" -eq 0 ] || { log "$failures check(s) failed"; exit 1; }
    log "$1 checks passed"
}
