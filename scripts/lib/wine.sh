# Wine in the project's private prefixes. Sourced after common.sh.
# shellcheck shell=bash

# Settings of a new prefix, applied once when it is created.
WINE_PREFIX_SETTINGS=$DORVEL_ROOT/scripts/wine/prefix-settings.reg
# Bumped when the settings change, so existing prefixes pick them up.
WINE_PREFIX_VERSION=3

# Exports what every Wine call of ours needs. $1: the prefix folder.
wine_env() {
    export WINEPREFIX=$1
    export WINEARCH=win64
    export WINEDEBUG=${WINEDEBUG:--all}
    # No Mono or Gecko installer prompts: nothing of ours needs them. No
    # menu builder: shortcuts the programs make stay in the prefix instead
    # of turning into menu entries and desktop files of the host.
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
    # GetACP() is 950 only under a zh_TW locale, as on the users' systems.
    export LANG=zh_TW.UTF-8 LC_ALL=zh_TW.UTF-8
}

# Creates the prefix on first use (under a lock, so parallel tests wait for
# one creation) and applies the settings.
wine_prefix_ensure() {
    local stamp=$WINEPREFIX/.orvana-prefix
    [ "$(cat "$stamp" 2>/dev/null)" = "$WINE_PREFIX_VERSION" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ "$(cat "$stamp" 2>/dev/null)" = "$WINE_PREFIX_VERSION" ] && exit 0
        # A prefix made before 32-bit Wine was installed has no syswow64 and
        # cannot run 32-bit programs (the 32-bit lunar tests): make it anew.
        if [ -x /usr/lib/wine/wine ] && [ -d "$WINEPREFIX/drive_c/windows" ] &&
            [ ! -e "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
            log "recreating Wine prefix $WINEPREFIX for 32-bit programs"
            wineserver -k 2>/dev/null || true
            rm -rf "$WINEPREFIX"
        fi
        log "preparing Wine prefix $WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || die "wineboot failed for $WINEPREFIX"
        # Wine links the user's desktop and document folders to the home
        # folder; shortcuts and files the programs (and the installer)
        # write there stay inside the prefix instead.
        local link
        for link in "$WINEPREFIX"/drive_c/users/*/{Desktop,Documents,Downloads,Music,Pictures,Videos,Templates}; do
            if [ -L "$link" ]; then rm -f "$link" && mkdir -p "$link"; fi
        done
        # regedit reads a UTF-16 file with its byte-order mark, which keeps
        # the Chinese font names intact.
        local reg=$WINEPREFIX/orvana-settings.reg
        { printf '\xff\xfe'; sed 's/$/\r/' "$WINE_PREFIX_SETTINGS" | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
        wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 || die "importing prefix settings failed"
        wineserver -w
        echo "$WINE_PREFIX_VERSION" >"$stamp"
    ) 9>"$WINEPREFIX.lock"
}

# Keeps one Wine server and its services running for the prefix until
# wine_server_stop, so each program starts in milliseconds.
wine_server_start() {
    wineserver -p
    wineboot >/dev/null 2>&1 </dev/null || true
}

wine_server_stop() {
    wineserver -k 2>/dev/null || true
}

# The loader that runs a 64-bit program in its own process. With 32-bit
# Wine installed, "wine" is the 32-bit loader and starts a 64-bit program
# as a child of its own: the process id it leaves is not the program's,
# and ending it does not end the program.
wine_loader64() {
    if [ -x /usr/lib/wine/wine64 ]; then
        echo /usr/lib/wine/wine64
    elif command -v wine64 >/dev/null; then
        command -v wine64
    else
        echo wine
    fi
}
