# Shared paths and helpers of the project scripts. Sourced, never run.
# shellcheck shell=bash

DORVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# ORVANA_BUILD_ROOT puts the build trees and Wine prefixes elsewhere (two
# builds of one checkout at once); ORVANA_DEPS_ROOT shares built libraries.
BUILD_ROOT=${ORVANA_BUILD_ROOT:-$DORVEL_ROOT/build}
DEPS_ROOT=${ORVANA_DEPS_ROOT:-$BUILD_ROOT/deps}
WINE_ROOT=$BUILD_ROOT/wine

# The three build trees: Windows x64 (every program), Windows i686 (the
# lunar library for 32-bit callers) and native Linux (portable code only).
BUILD_WIN64=$BUILD_ROOT/win64
BUILD_WIN32=$BUILD_ROOT/win32
BUILD_NATIVE=$BUILD_ROOT/native

log() { printf '[%s] %s\n' "$(basename "$0")" "$*" >&2; }
die() { log "error: $*"; exit 1; }

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The compiler cache hashes paths relative to the checkout, so checkouts of
# the same sources (worktrees, fresh clones) share their objects.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$DORVEL_ROOT}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}

jobs_count() { nproc 2>/dev/null || echo 2; }
