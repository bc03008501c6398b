#!/usr/bin/env bash
# Checks scripts/stage on a build tree of stand-in programs (with the real
# template database and install-list writer): the folder's files, Pick.mdb as
# a copy of the template, the suite's registry values in the tests' Wine
# prefix, the uninstall list, a missing program named, and a second stage
# over the first after programs came and went.
#   scripts/tests/stage_test.sh <Windows build tree>
# Leaves the suite's registry keys removed, as the tests that share them do.
set -uo pipefail
source "$(dirname "$0")/../lib/common.sh"
source "$DORVEL_ROOT/scripts/lib/wine.sh"
source "$DORVEL_ROOT/scripts/lib/stage.sh"
source "$DORVEL_ROOT/scripts/tests/lib/install_list.sh"
source "$DORVEL_ROOT/scripts/tests/lib/checks.sh"
build=$(cd "${1:?usage: $0 <Windows build tree>}" && pwd)
wine_env "${ORVANA_WINEPREFIX:-$WINE_ROOT/test}"
wine_prefix_ensure || exit 1

work=$(mktemp -d "$build/stage-test.XXXXXX")
clean_registry() { wine reg delete 'HKEY_LOCAL_MACHINE\SOFTWARE\Velkor' /f /reg:32 >/dev/null 2>&1 </dev/null; }
trap 'clean_registry; rm -rf "$work"' EXIT
clean_registry


# A stand-in build tree: a small file for each program, the real template
# and the real writer of the uninstall list.
fake=$work/build
for entry in "${STAGE_PROGRAMS[@]}"; do
    mkdir -p "$(dirname "$fake/${entry#* }")"
    printf 'stand-in for %s\n' "${entry%% *}" >"$fake/${entry#* }"
done
for file in "$STAGE_TEMPLATE" "$STAGE_LIST_WRITER"; do
    mkdir -p "$(dirname "$fake/$file")"
    cp "$build/$file" "$fake/$file" || exit 1
done
template=$fake/$STAGE_TEMPLATE
install=$work/install
suite='HKEY_LOCAL_MACHINE\SOFTWARE\Velkor\Orvana'

stage() {  # log-file options...
    local out=$1
    shift
    "$DORVEL_ROOT/scripts/stage" --build "$fake" --to "$install" --test-prefix "$@" 2>"$out"
}
list_text() { install_list_text "$install/UnInstall.ini" "$@"; }
listed_files() { install_list_files "$install/UnInstall.ini"; }
expected_files() { install_list_expected "$win" "$@"; }

# First stage: the updater is not built.
rm "$fake/updater/OVTupdate.exe"
stage "$work/first.log" --fresh
expect "first stage exit code" "$?" 0
expect "the missing updater is named" "$(yes_no grep -q 'missing: OVTupdate.exe' "$work/first.log")" yes
win=$(winepath -w "$install" 2>/dev/null </dev/null | tr -d '\r')
for entry in "${STAGE_PROGRAMS[@]}"; do
    name=${entry%% *}
    [ "$name" = OVTupdate.exe ] && continue
    expect "$name is the build's ${entry#* }" "$(yes_no cmp -s "$fake/${entry#* }" "$install/$name")" yes
done
expect "no OVTupdate.exe" "$(yes_no test -e "$install/OVTupdate.exe")" no
expect "mirtal.obenso is the template" "$(yes_no cmp -s "$template" "$install/mirtal.obenso")" yes
expect "Pick.mdb is a copy of the template" "$(yes_no cmp -s "$template" "$install/Pick.mdb")" yes
expect "message viewer path" "$(stage_reg_value "$suite\\Common\\Quenta" Path)" "$win\\Quenta.exe"
expect "no updater path" "$(stage_reg_value "$suite\\Common\\Update\\Tools" Path)" ""
key=$(stage_reg_value "$suite\\Info" Key)
expect "install identifier" "$(yes_no grep -Eqx 'VK[0-9A-F]{16}' <<<"$key")" yes
expect "tips counter" "$(stage_reg_value "$suite\\Tools\\Dorvel" Init)" 0x3
expect "registry install list: program name" \
    "$(stage_reg_value "$suite\\Install\\Dorvel\\SYS" PROJECTNAME)" 446F7276656C00
expect "UnInstall.ini: window title" "$(list_text SYS PRGCNAME)" Dorvel
expect "UnInstall.ini: files" "$(listed_files)" \
    "$(expected_files Dorvel.exe Lunavi.dll Quenta.exe UnInstall.exe Foldsweep.Uni mirtal.obenso Pick.mdb \
        "${STAGE_RUNTIME_FILES[@]}")"
expect "UnInstall.ini: the folders, the program folder last" \
    "$(list_text DIR DIRCOUNT) $(list_text DIR DIR1) $(list_text DIR DIR4)" "4 $win\\OVTUPTMP $win"

# Second stage over the first: the updater came, the viewer went, the user
# wrote a note and used up two tips.
mv "$fake/messages/Quenta.exe" "$fake/updater/OVTupdate.exe"
sqlite3 "$install/Pick.mdb" \
    "INSERT INTO notes (Build_year, Build_month, Build_day, Build_ID) VALUES (2009, 7, 23, 1)"
wine reg add "$suite\\Tools\\Dorvel" /v Init /t REG_DWORD /d 1 /f /reg:32 >/dev/null 2>&1 </dev/null
stage "$work/second.log"
expect "second stage exit code" "$?" 0
expect "the missing viewer is named" "$(yes_no grep -q 'missing: Quenta.exe' "$work/second.log")" yes
expect "the note is kept" "$(sqlite3 "$install/Pick.mdb" 'SELECT COUNT(*) FROM notes')" 1
expect "the viewer's copy is gone" "$(yes_no test -e "$install/Quenta.exe")" no
expect "OVTupdate.exe staged" "$(yes_no cmp -s "$fake/updater/OVTupdate.exe" "$install/OVTupdate.exe")" yes
expect "viewer path removed" "$(stage_reg_value "$suite\\Common\\Quenta" Path)" ""
expect "updater path" "$(stage_reg_value "$suite\\Common\\Update\\Tools" Path)" "$win\\OVTupdate.exe"
expect "same install identifier" "$(stage_reg_value "$suite\\Info" Key)" "$key"
expect "tips counter kept" "$(stage_reg_value "$suite\\Tools\\Dorvel" Init)" 0x1
expect "UnInstall.ini: files after the second stage" "$(listed_files)" \
    "$(expected_files Dorvel.exe Lunavi.dll OVTupdate.exe UnInstall.exe Foldsweep.Uni mirtal.obenso Pick.mdb \
        "${STAGE_RUNTIME_FILES[@]}")"

# A fresh stage starts the notes anew.
stage "$work/third.log" --fresh
expect "fresh Pick.mdb is the template" "$(yes_no cmp -s "$template" "$install/Pick.mdb")" yes

# The list writer takes names in the folder, and refuses an entry that
# names no file (a command line cut after a backslash).
writer=$fake/$STAGE_LIST_WRITER
wine "$writer" "$win\\" --project Dorvel --file 'profile\screen.jpg' --dir "$win" >/dev/null 2>&1 </dev/null
expect "a name lies in the folder" "$(list_text FILENAME FILENAME1)" "$win\\profile\\screen.jpg"
wine "$writer" "$win\\" --project Dorvel --file "$win\\" >/dev/null 2>&1 </dev/null
expect "an entry ending in a backslash is refused" "$?" 2

checks_done stage
