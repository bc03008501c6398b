#!/usr/bin/env bash
# The suite's installer end to end, in a Wine prefix of its own: built by
# scripts/package from the Windows build, installed silently into a folder
# with a blank and Chinese characters in its name; every file, registry
# value, shortcut and uninstall-list entry where the programs and the
# uninstaller look for them; Dorvel started from the start-menu shortcut;
# then installed again over notes, which stay.
#   scripts/tests/installer_test.sh <Windows build tree>
# Dorvel's start is checked when a display is set (scripts/test has one).
set -uo pipefail
source "$(dirname "$0")/../lib/common.sh"
source "$DORVEL_ROOT/scripts/lib/wine.sh"
source "$DORVEL_ROOT/scripts/lib/stage.sh"
source "$DORVEL_ROOT/scripts/tests/lib/install_list.sh"
source "$DORVEL_ROOT/scripts/tests/lib/checks.sh"
build=$(cd "${1:?usage: $0 <Windows build tree>}" && pwd)

work=$(mktemp -d "$build/installer-test.XXXXXX")
wine_env "$work/wine"
finish() {
    wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
wine_prefix_ensure || exit 1

# Signed as a release is, with the tests' publisher certificate (made by the
# build for the signature tests).
signing=$build/test-signing
"$DORVEL_ROOT/scripts/package" --build "$build" --out "$work/dist" \
    --sign "$signing/publisher.pem" "$signing/publisher.key" || exit 1
expect "the installer's signature" "$(osslsigncode verify -CAfile "$signing/root.pem" \
    "$work/dist/OrvanaSetup.exe" 2>&1 | grep -c -e '^Succeeded' -e 'Subject: /CN=Orvana Test Publisher')" 3
setup=$(winepath -w "$work/dist/OrvanaSetup.exe" 2>/dev/null)
mkdir -p "$work/shipped" && (cd "$work/shipped" && unzip -q "$work/dist/Orvana.zip") || exit 1

# A folder whose parent exists: folders above the install folder that an
# install makes stay after the uninstall (docs/installer.md).
folder='C:\Program Files\Dorvel 記事'
install=$WINEPREFIX/drive_c/Program\ Files/Dorvel\ 記事
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)
profile=$WINEPREFIX/drive_c/users/$user
group=$profile/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Orvana\ tools/Dorvel
suite='HKEY_LOCAL_MACHINE\SOFTWARE\Velkor\Orvana'

# Runs the installer silently through the command interpreter, which hands
# "/D=" on unquoted as a user would type it; prints its exit code.
run_setup() {  # [windows-folder]
    local line="\"$setup\" /S"
    [ $# -eq 0 ] || line+=" /D=$1"
    printf '@echo off\r\n%s\r\nexit /b %%errorlevel%%\r\n' "$line" | iconv -f UTF-8 -t CP950 \
        >"$WINEPREFIX/drive_c/setup.bat"
    wine cmd /c 'C:\setup.bat' >/dev/null 2>&1 </dev/null
    echo $?
}
# A registry value of a view ("32" or "64") as UTF-8 text.
reg_value() {  # view key name
    wine reg query "$2" /v "$3" "/reg:$1" 2>/dev/null </dev/null | iconv -f CP950 -t UTF-8 |
        tr -d '\r' | awk -v name="$3" '$1 == name && $2 ~ /^REG_/ { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit }'
}
list_text() { install_list_text "$install/UnInstall.ini" "$@" | iconv -f CP950 -t UTF-8; }
# Whether a shortcut leads to a program: its stored path, in Big5.
leads_to() {  # shortcut windows-path
    grep -qaF "$(printf '%s' "$2" | iconv -f UTF-8 -t CP950)" "$1"
}

# What the prefix holds before: files outside the Windows folder and the
# temporary folders, and the suite's and the log-on registry values.
prefix_files() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o \
        -path ./setup.bat -prune -o -print | sort)
}
prefix_registry() {
    local view
    for view in 32 64; do
        wine reg query 'HKEY_LOCAL_MACHINE\SOFTWARE\Velkor' /s "/reg:$view" 2>/dev/null </dev/null
        wine reg query 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' \
            "/reg:$view" 2>/dev/null </dev/null
    done | iconv -f CP950 -t UTF-8 | tr -d '\r' | grep -v '^$'
}
prefix_files >"$work/files.before"
prefix_registry >"$work/registry.before"

# A new install.
expect "installer exit code" "$(run_setup "$folder")" 0
for entry in "${STAGE_PROGRAMS[@]}" "mirtal.obenso"; do
    name=${entry%% *}
    expect "$name installed" "$(yes_no cmp -s "$work/shipped/Dorvel/$name" "$install/$name")" yes
done
expect "Pick.mdb made from the template" "$(yes_no cmp -s "$install/mirtal.obenso" "$install/Pick.mdb")" yes
expect "nothing else in the folder" "$(ls "$install" | sort | tr '\n' ' ')" \
    "Dorvel.exe Foldsweep.Uni Lunavi.dll mirtal.obenso OVTupdate.exe Pick.mdb Quenta.exe UnInstall.exe UnInstall.ini "
expect "message viewer path" "$(reg_value 32 "$suite\\Common\\Quenta" Path)" "$folder\\Quenta.exe"
expect "updater path" "$(reg_value 32 "$suite\\Common\\Update\\Tools" Path)" "$folder\\OVTupdate.exe"
expect "service keys" "$(wine reg query "$suite\\Common\\Update\\Services" /reg:32 >/dev/null 2>&1 </dev/null; echo $?) $(wine reg query "$suite\\Services" /reg:32 >/dev/null 2>&1 </dev/null; echo $?)" "0 0"
key=$(reg_value 32 "$suite\\Info" Key)
expect "install identifier" "$(yes_no grep -Eqx 'VK[0-9A-F]{16}' <<<"$key")" yes
expect "tips counter" "$(reg_value 32 "$suite\\Tools\\Dorvel" Init)" 0x3
expect "start at log-on" \
    "$(reg_value 64 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' Velkor_Orvana_Dorvel)" \
    "$folder\\Dorvel.exe"
expect "list: group, program, title" \
    "$(list_text SYS GROUPNAME)|$(list_text SYS PROJECTNAME)|$(list_text SYS PRGCNAME)" "Orvana tools|Dorvel|Dorvel"
expect "list: files" "$(install_list_files "$install/UnInstall.ini" | iconv -f CP950 -t UTF-8)" \
    "$(install_list_expected "$folder" Dorvel.exe Lunavi.dll Quenta.exe OVTupdate.exe UnInstall.exe \
        Foldsweep.Uni mirtal.obenso Pick.mdb "${STAGE_RUNTIME_FILES[@]}")"
listed_folders() {
    local n count
    count=$(list_text DIR DIRCOUNT)
    for ((n = 1; n <= count; n++)); do list_text DIR "DIR$n"; echo; done | sort | tr '\n' ' '
}
expect "list: folders" "$(listed_folders)" \
    "$({ echo "$folder"; for name in "${STAGE_RUNTIME_FOLDERS[@]}"; do echo "$folder\\$name"; done; } |
        sort | tr '\n' ' ')"
expect "registry list: program" "$(reg_value 32 "$suite\\Install\\Dorvel\\SYS" PROJECTNAME)" 446F7276656C00
expect "start-menu shortcut" "$(yes_no leads_to "$group/Dorvel.lnk" "$folder\\Dorvel.exe")" yes
expect "start-menu uninstaller" "$(yes_no leads_to "$group/移除 Dorvel.lnk" "$folder\\UnInstall.exe")" yes
expect "desktop shortcut" "$(yes_no leads_to "$profile/Desktop/Dorvel.lnk" "$folder\\Dorvel.exe")" yes

# Started from its shortcut, Dorvel shows its main window.
if [ -n "${DISPLAY:-}" ]; then
    wine start "$(winepath -w "$group/Dorvel.lnk" 2>/dev/null)" >/dev/null 2>&1 </dev/null
    # Other tests may show a Dorvel of their own on the same display: only a
    # window of a process in this prefix counts.
    ours() {
        local window pid
        for window in $(xdotool search --onlyvisible --name '^Dorvel$' 2>/dev/null); do
            pid=$(xdotool getwindowpid "$window" 2>/dev/null) || continue
            tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
        done
        return 1
    }
    shown=no
    for _ in $(seq 120); do
        if ours; then shown=yes; break; fi
        sleep 0.5
    done
    expect "Dorvel's main window from the shortcut" "$shown" yes
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
else
    log "no display: Dorvel's start from the shortcut not checked"
fi

# Installed again over a note and a used tip: both stay, and the install
# goes to the folder of the first one.
sqlite3 "$install/Pick.mdb" \
    "INSERT INTO notes (Build_year, Build_month, Build_day, Build_ID) VALUES (2009, 7, 23, 1)"
wine reg add "$suite\\Tools\\Dorvel" /v Init /t REG_DWORD /d 1 /f /reg:32 >/dev/null 2>&1 </dev/null
expect "second installer exit code" "$(run_setup)" 0
expect "the note is kept" "$(sqlite3 "$install/Pick.mdb" 'SELECT COUNT(*) FROM notes')" 1
expect "same install identifier" "$(reg_value 32 "$suite\\Info" Key)" "$key"
expect "tips counter kept" "$(reg_value 32 "$suite\\Tools\\Dorvel" Init)" 0x1
expect "no second install" "$(yes_no test -e "$WINEPREFIX/drive_c/Program Files/Velkor/Orvana/Dorvel")" no

# Removed by its own uninstaller, used as a person uses it: "移除", then
# OK in the message box (the window's layout: uninstaller/tests).
uninstall_window() {
    local window pid
    for window in $(xdotool search --onlyvisible --name '^Dorvel 移除精靈$' 2>/dev/null); do
        pid=$(xdotool getwindowpid "$window" 2>/dev/null) || continue
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            { echo "$window"; return 0; }
    done
    return 1
}
if [ -n "${DISPLAY:-}" ]; then
    wine "$install/UnInstall.exe" >/dev/null 2>&1 </dev/null &
    window=
    for _ in $(seq 60); do window=$(uninstall_window) && break; sleep 0.5; done
    expect "the uninstaller's window" "$(yes_no test -n "$window")" yes
    if [ -n "$window" ]; then
        sleep 1
        eval "$(xdotool getwindowgeometry --shell "$window")"
        xdotool mousemove $((X + 466 + 43)) $((Y + 266 + 14 + 15)) click 1
        for _ in $(seq 40); do [ -e "$install/Dorvel.exe" ] || break; sleep 0.5; done
        sleep 1
        xdotool mousemove $((X + (572 - 290) / 2 + 117 + 28)) $((Y + (325 - 74) / 2 + 48 + 10)) click 1
        # The folder remover takes the folder a few seconds after the
        # uninstaller has ended.
        for _ in $(seq 60); do [ -e "$install" ] || break; sleep 0.5; done
        wineserver -w 2>/dev/null
        expect "program folder removed" "$(yes_no test -e "$install")" no
        expect "files after the uninstall" "$(prefix_files | diff "$work/files.before" - | grep '^[<>]')" ""
        # The suite's shared values stay for the suite's other programs, and
        # so does the main program's own log-on value: the uninstaller
        # removes the program's install list and tool key only
        # (docs/installer.md).
        expect "registry after the uninstall" \
            "$(prefix_registry | diff "$work/registry.before" - | sed -n 's/^> //p' | tr -s ' ' | tr '\n' '|')" \
            "$(tr '\n' '|' <<LEFT
$suite
$suite\Common
$suite\Common\Quenta
 Path REG_SZ $folder\Quenta.exe
$suite\Common\Update
$suite\Common\Update\Services
$suite\Common\Update\Tools
 Path REG_SZ $folder\OVTupdate.exe
$suite\Info
 Key REG_SZ $key
$suite\Install
$suite\Services
$suite\Tools
HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run
 Velkor_Orvana_Dorvel REG_SZ $folder\Dorvel.exe
LEFT
)"
    fi
else
    log "no display: the uninstall not checked"
fi

# The updater downloads this installer from the scripted update service and
# starts it as it starts every installer (docs/installer.md); signed by the
# suite's publisher, it shows its first page. Last: the check sets the
# suite's stores as its updater tests do.
if [ -n "${DISPLAY:-}" ]; then
    ORVANA_SETUP=$setup ORVANA_WINEPREFIX=$WINEPREFIX "$DORVEL_ROOT/scripts/wine-exec" \
        "$build/updater/updater_suite_installer_check.exe" >"$work/updater-check.log" 2>&1
    status=$?
    expect "the updater starts the downloaded installer" "$status" 0
    grep -a -e '^\[  PASSED' -e '^\[  FAILED' -e '^\[  SKIPPED' -e 'Failure' -A3 \
        "$work/updater-check.log" | head -20 >&2
fi

checks_done installer
