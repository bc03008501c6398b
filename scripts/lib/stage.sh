# Staging an install folder the way the suite's installer lays it out: the
# programs, the note database and its template, the uninstall list, and the
# suite's registry values in a Wine prefix. Sourced after common.sh and
# wine.sh; used by scripts/stage, scripts/run and the start-up benchmark.
# shellcheck shell=bash

# Each shipped file: its name in the install folder, then where the Windows
# build puts it. The folder remover ships under another name, so that the
# uninstaller copies it out of the folder before starting it.
STAGE_PROGRAMS=(
    "Dorvel.exe planner/Dorvel.exe"
    "Lunavi.dll lunar/Lunavi.dll"
    "Quenta.exe messages/Quenta.exe"
    "OVTupdate.exe updater/OVTupdate.exe"
    "UnInstall.exe uninstaller/UnInstall.exe"
    "Foldsweep.Uni uninstaller/Foldsweep.exe"
)
STAGE_TEMPLATE=tools/notedb/mirtal.obenso
# What the programs make in their folder as they run: the note database's
# backup copy (and an unusable one set aside), its journal, the updater's
# usage queue and download folder, the message viewer's channel files and
# draft, and the notes' own folders. The uninstall list names them
# so that the folder can go; a folder is removed only once empty, so files
# the user put into a note's folder keep "profile" and the program folder.
STAGE_RUNTIME_FILES=(bobo.dudu bobo.dudu.bad Pick.mdb-journal UpdateTools.ini Quenta.dat Quenta.tit Quenta.ud
    'profile\screen.jpg' 'profile\screen.inf' 'profile\_screen.inf')
STAGE_RUNTIME_FOLDERS=(OVTUPTMP 'profile\drafts' profile)
STAGE_LIST_WRITER=tools/installlist/write_install_list.exe

# The suite's keys, as the programs read them: HKLM in the 32-bit view.
STAGE_SUITE_KEY='HKEY_LOCAL_MACHINE\SOFTWARE\Velkor\Orvana'
# The tips counter a new install starts with.
STAGE_DEFAULT_TIPS=3

# What the last stage_install could not put in place, by name.
STAGE_MISSING=()

# Copies a file unless the target already holds the same bytes. The new copy
# replaces the old one by a rename, so a program running from the folder
# keeps its own file.
stage_copy() {  # source target
    cmp -s "$1" "$2" && return 0
    cp -f "$1" "$2.part" && mv -f "$2.part" "$2"
}

# Prints a registry value of the suite's view, or nothing when it is absent.
stage_reg_value() {  # key value-name
    wine reg query "$1" /v "$2" /reg:32 2>/dev/null </dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name && $2 ~ /^REG_/ { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit }'
}

# A text as a quoted .reg string value.
stage_reg_text() {
    local text=${1//\\/\\\\}
    printf '"%s"' "${text//\"/\\\"}"
}

# stage_install BUILD TARGET PREFIX FRESH TIPS
#   BUILD   the Windows build tree
#   TARGET  the install folder (created)
#   PREFIX  the Wine prefix whose registry gets the suite's values
#   FRESH   1: a new database from the template, no backup copy, no note
#           folders and a new uninstall list; 0: keep the notes of an
#           earlier stage, as a reinstall does
#   TIPS    tips counter to write; empty keeps an existing one (a new
#           prefix gets the default)
# Anything that could not be staged is named on stderr and in STAGE_MISSING;
# the rest is staged all the same. Fails only when the folder or the
# registry cannot be written.
stage_install() {
    local build=$1 target=$2 prefix=$3 fresh=$4 tips=$5
    STAGE_MISSING=()
    mkdir -p "$target" || return 1
    target=$(cd "$target" && pwd)

    local entry name source staged=()
    for entry in "${STAGE_PROGRAMS[@]}"; do
        name=${entry%% *}
        source=$build/${entry#* }
        if [ -f "$source" ]; then
            stage_copy "$source" "$target/$name" || return 1
            staged+=("$name")
        else
            # A copy from an earlier build would hide that this one lacks it.
            rm -f "$target/$name"
            STAGE_MISSING+=("$name")
            log "missing: $name (not built: $source)"
        fi
    done

    if [ "$fresh" = 1 ]; then
        rm -rf "$target/Pick.mdb" "$target/bobo.dudu" "$target/profile" "$target/UnInstall.ini"
    fi
    if [ -f "$build/$STAGE_TEMPLATE" ]; then
        stage_copy "$build/$STAGE_TEMPLATE" "$target/mirtal.obenso" || return 1
        staged+=(mirtal.obenso)
        # The notes of an earlier stage stay, as they do over a reinstall.
        if [ ! -f "$target/Pick.mdb" ]; then
            cp "$build/$STAGE_TEMPLATE" "$target/Pick.mdb" || return 1
        fi
        staged+=(Pick.mdb)
    else
        STAGE_MISSING+=(mirtal.obenso Pick.mdb)
        log "missing: mirtal.obenso and Pick.mdb (template not built: $build/$STAGE_TEMPLATE)"
    fi

    wine_env "$prefix"
    wine_prefix_ensure || return 1
    local folder
    folder=$(winepath -w "$target" 2>/dev/null </dev/null | tr -d '\r')
    [ -n "$folder" ] || { log "error: no Windows path for $target"; return 1; }
    stage_registry "$target" "$folder" "$tips" || return 1
    stage_install_list "$build" "$target" "$folder" "${staged[@]}" || return 1

    log "staged ${staged[*]} into $target (Windows: $folder; prefix $prefix)"
    [ ${#STAGE_MISSING[@]} -eq 0 ] || log "not staged: ${STAGE_MISSING[*]}"
    return 0
}

# A companion's "Path": its full Windows path, or the removal of a value
# left by an earlier stage when the program is not there.
stage_path_value() {  # target windows-folder program
    if [ -f "$1/$3" ]; then stage_reg_text "$2\\$3"; else printf -- '-'; fi
}

# The suite's values: the identifier of this install, the companions' file
# paths, the tool and service keys and the main program's tips counter.
stage_registry() {  # target windows-folder tips
    local target=$1 folder=$2 tips=$3
    local key
    # The identifier is made once per install and survives a reinstall.
    key=$(stage_reg_value "$STAGE_SUITE_KEY\\Info" Key)
    [ -n "$key" ] || key=VK$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n' | tr 'a-f' 'A-F')
    if [ -z "$tips" ] && [ -z "$(stage_reg_value "$STAGE_SUITE_KEY\\Tools\\Dorvel" Init)" ]; then
        tips=$STAGE_DEFAULT_TIPS
    fi

    local reg
    reg=$(mktemp "${TMPDIR:-/tmp}/stage-registry.XXXXXX")
    {
        printf 'Windows Registry Editor Version 5.00\n\n'
        printf '[%s\\Info]\n"Key"=%s\n\n' "$STAGE_SUITE_KEY" "$(stage_reg_text "$key")"
        printf '[%s\\Common\\Quenta]\n"Path"=%s\n\n' "$STAGE_SUITE_KEY" "$(stage_path_value "$target" "$folder" Quenta.exe)"
        printf '[%s\\Common\\Update\\Tools]\n"Path"=%s\n\n' "$STAGE_SUITE_KEY" "$(stage_path_value "$target" "$folder" OVTupdate.exe)"
        printf '[%s\\Common\\Update\\Services]\n\n' "$STAGE_SUITE_KEY"
        printf '[%s\\Services]\n\n' "$STAGE_SUITE_KEY"
        printf '[%s\\Tools\\Dorvel]\n' "$STAGE_SUITE_KEY"
        [ -z "$tips" ] || printf '"Init"=dword:%08x\n' "$tips"
    } | sed 's/$/\r/' | { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$reg"
    local status=0
    wine reg import "$(winepath -w "$reg" 2>/dev/null </dev/null | tr -d '\r')" /reg:32 \
        >/dev/null 2>&1 </dev/null || status=1
    rm -f "$reg"
    [ "$status" -eq 0 ] || log "error: writing the suite's registry values failed"
    return "$status"
}

# The uninstall list, written by the uninstaller's own writer: every staged
# file and the folder itself, in the registry and in "UnInstall.ini".
stage_install_list() {  # build target windows-folder staged-name...
    local build=$1 target=$2 folder=$3
    shift 3
    if [ ! -f "$target/UnInstall.exe" ] || [ ! -f "$build/$STAGE_LIST_WRITER" ]; then
        STAGE_MISSING+=(UnInstall.ini)
        log "missing: UnInstall.ini (needs UnInstall.exe and $STAGE_LIST_WRITER)"
        return 0
    fi
    # A list written afresh: entries of an earlier, longer list would stay.
    rm -f "$target/UnInstall.ini"
    wine reg delete "$STAGE_SUITE_KEY\\Install\\Dorvel" /f /reg:32 >/dev/null 2>&1 </dev/null || true
    local args=("$folder\\" --group "Orvana tools" --project Dorvel --title Dorvel) name
    for name in "$@" "${STAGE_RUNTIME_FILES[@]}"; do args+=(--file "$folder\\$name"); done
    for name in "${STAGE_RUNTIME_FOLDERS[@]}"; do args+=(--dir "$folder\\$name"); done
    args+=(--dir "$folder")
    wine "$build/$STAGE_LIST_WRITER" "${args[@]}" </dev/null ||
        { log "error: writing the uninstall list failed"; return 1; }
}
