# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The release archive, unpacked into a fresh folder as a user would: what its
# read-me promises holds, its menu entry starts the program, and the list is
# saved inside that folder.

# packages_named_in README: the packages of the read-me's apt-get line.
packages_named_in() {
    sed -n 's/^ *sudo apt-get install //p' "$1"
}

# needed_files PID: the shared libraries the running program links, those of the
# Qt plugins it loaded, those plugins and the fonts it opened, one a line.
needed_files() {
    local maps plugins
    maps=$(awk '$6 ~ /^\// { print $6 }' "/proc/$1/maps" | sort -u)
    plugins=$(grep '/qt6/plugins/' <<<"$maps")
    {
        # shellcheck disable=SC2086  # one path a word
        ldd "/proc/$1/exe" $plugins | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'
        printf '%s\n' "$plugins"
        grep '^/usr/share/fonts/' <<<"$maps"
    } | sed '/^$/d' | sort -u
}

# package_of FILE: the Debian package that holds FILE, whichever of /usr and / it is listed under.
package_of() {
    local file=$1 alternative
    case $file in
    /usr/*) alternative=${file#/usr} ;;
    *) alternative=/usr$file ;;
    esac
    { dpkg -S "$file" 2>/dev/null || dpkg -S "$alternative" 2>/dev/null; } | head -n 1 | cut -d: -f1
}

# read_me_names_what_runs README PID: every package the running program takes
# a file from is one the read-me names or one that those depend on.
read_me_names_what_runs() {
    local closure file package missing=()
    # shellcheck disable=SC2046  # one package a word
    closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
        --no-replaces --no-enhances $(packages_named_in "$1") 2>/dev/null | grep -v '^ ' | sort -u)
    while read -r file; do
        package=$(package_of "$file")
        if [ -z "$package" ]; then
            missing+=("$file (no package)")
        elif ! grep -qx "$package" <<<"$closure"; then
            missing+=("$package ($file)")
        fi
    done < <(needed_files "$2")
    [ ${#missing[@]} -eq 0 ] && return 0
    note "needed, but not named or brought by the read-me's packages: ${missing[*]}"
    return 1
}

# menu_entry FOLDER DATA_HOME [OPTION]: the folder's install-menu-entry, for a user whose data lives in DATA_HOME.
menu_entry() {
    XDG_DATA_HOME=$2 "$1/install-menu-entry" "${@:3}" >>"$work/menu-entry.log" 2>&1
}

# launch_entry ENTRY STDERR_FILE: starts ENTRY as a desktop does, from another
# folder, and waits for its window. Sets program_pid and window.
launch_entry() {
    (cd "$work/elsewhere" && exec gio launch "$1") 2>"$2"
    window=
    for _ in $(seq 500); do
        window=$(xdo search --all --onlyvisible --name '^Pares de palabras' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.02
    done
    [ -n "$window" ] || return 1
    program_pid=$(xdo getwindowpid "$window")
    [ -n "$program_pid" ]
}

release_archive() {
    if [ -z "$archive" ]; then
        skip "the release archive: no archive given (tests/e2e/run BUILD_DIR ARCHIVE)"
        return
    fi
    # Blanks, quotes and a dollar sign, which the menu entry must quote.
    local folder="$work/a user's \"\$folder\"" name unpacked
    name=$(basename -- "$archive" .tar.gz)
    mkdir -p "$folder" "$work/elsewhere"
    if ! tar -xzf "$archive" -C "$folder"; then
        fail "the release archive unpacks"
        return
    fi
    check "the archive holds one folder, $name" test "$(ls -A "$folder")" = "$name"
    unpacked=$folder/$name
    check "with a read-me" test -s "$unpacked/README"
    check "and the menu-entry script, executable" test -x "$unpacked/install-menu-entry"
    local validated=0
    "$here/../../install/validate" "$unpacked" >"$work/archive.validate" 2>&1 || validated=$?
    check "the unpacked folder passes install/validate ($(tail -n 1 "$work/archive.validate"))" \
        test "$validated" -eq 0
    grep -v '^ok:' "$work/archive.validate" | sed 's/^/# /'

    local data_home=$work/data-home entry
    entry=$data_home/applications/io.github.parespalabras.pares.desktop
    check "install-menu-entry adds the entry" menu_entry "$unpacked" "$data_home"
    check "the entry passes desktop-file-validate" desktop-file-validate "$entry"
    check "its icon is the folder's" test -f "$(sed -n 's/^Icon=//p' "$entry")"

    if ! launch_entry "$entry" "$work/archive.stderr"; then
        fail "the menu entry starts the program in the unpacked folder"
        note "gio says: $(tr '\n' ' ' <"$work/archive.stderr")"
        return
    fi
    check "the menu entry starts the program in the unpacked folder" \
        test "$(readlink "/proc/$program_pid/exe")" = "$unpacked/lib/pares/pares"
    if command -v apt-cache >/dev/null && command -v dpkg >/dev/null; then
        check "the read-me's packages bring every library, plugin and font the program uses" \
            read_me_names_what_runs "$unpacked/README" "$program_pid"
    else
        skip "the read-me's packages: no apt-cache or dpkg to look them up"
    fi

    type_into Text1 uno
    type_into Text2 dos
    click Command1
    printf '"uno","dos","r"\r\n' >"$work/archive.expected"
    if save_and_wait "$unpacked/lib/pares"; then
        check "the pair is saved in the folder, as lib/pares/Datos.txt" \
            same_bytes "$unpacked/lib/pares/Datos.txt" "$work/archive.expected"
    else
        fail "a save writes lib/pares/Datos.txt in the unpacked folder"
    fi
    stop_program
    check "and nowhere else: not in the folder it was started from" test -z "$(ls -A "$work/elsewhere")"
    check "nor elsewhere in the unpacked folder" \
        test "$(find "$folder" -name Datos.txt)" = "$unpacked/lib/pares/Datos.txt"

    check "install-menu-entry --remove takes the entry away" menu_entry "$unpacked" "$data_home" --remove
    check "the entry is gone" test ! -e "$entry"

    # GLib's menus would look for the program under the escaped name.
    mv -- "$unpacked" "$folder/100%"
    check "install-menu-entry refuses a folder whose path holds a %" not menu_entry "$folder/100%" "$data_home"
    check "and adds no entry" test ! -e "$entry"
}
