# Reading an uninstall list's "UnInstall.ini" back in the script tests.
# shellcheck shell=bash

# A value as text (in the list's code page, Big5): the stream form is two
# hexadecimal digits per byte, ending with the zero byte.
install_list_text() {  # ini section name
    local hex
    hex=$(tr -d '\r' <"$1" |
        awk -F= -v s="[$2]" -v n="$3" '/^\[/ { in_s = ($0 == s) } in_s && $1 == n { print $2 }')
    hex=${hex%00}
    printf '%b' "$(sed 's/../\\x&/g' <<<"$hex")"
}

# Every FILENAME entry, sorted, on one line.
install_list_files() {  # ini
    local n count
    count=$(install_list_text "$1" FILENAME FILENAMECOUNT)
    for ((n = 1; n <= count; n++)); do install_list_text "$1" FILENAME "FILENAME$n"; echo; done |
        sort | tr '\n' ' '
}

# The names joined to a folder as the list holds them, sorted, on one line.
install_list_expected() {  # windows-folder names...
    local folder=$1 name
    shift
    for name in "$@"; do printf '%s\\%s\n' "$folder" "$name"; done | sort | tr '\n' ' '
}
