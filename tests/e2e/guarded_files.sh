# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Files the program must neither wait on, replace nor take over, and a folder
# whose name is not text. Sourced by tests/e2e/run.

readonly nobody=65534

# save_refused NAME FOLDER: starts the program, clicks "Salvar datos" and checks
# that the program goes on with the change unsaved.
save_refused() {
    local name=$1 folder=$2
    if ! start_program "$folder" "$work/guarded.stderr"; then
        fail "$name: the program shows its window"
        stop_program
        return 1
    fi
    click Command3
    # Added after the click, so a changed title shows the click was handled.
    type_into Text1 cinco
    type_into Text2 seis
    click Command1
    check "$name: the program goes on after the refused save" wait_title 'Pares de palabras*'
    check "$name: no temporary file is left" test "$(leftover_temporaries "$folder")" -eq 0
    stop_program
}

odd_file_kinds() {
    local folder=$work/odd-kinds
    new_folder odd-kinds

    mkfifo "$folder/Datos.txt"
    save_refused "a FIFO named Datos.txt" "$folder"
    check "a FIFO named Datos.txt: it stays a FIFO" test -p "$folder/Datos.txt"
    rm -f -- "$folder/Datos.txt"

    if [ "$(id -u)" -ne 0 ]; then
        skip "a link to a device: not root, so no device node of our own"
        return
    fi
    # A null device of our own, so that a faulty save replaces only this copy.
    mknod "$folder/device" c 1 3
    ln -s device "$folder/Datos.txt"
    save_refused "a link to a device" "$folder"
    check "a link to a device: the device stays" test -c "$folder/device"
    check "a link to a device: the link stays" test -L "$folder/Datos.txt"
}

# save_nobodys_file WHO START: nobody's 0600 copy of $old in $folder, saved by
# WHO's program started with START, keeps its rows, owner and mode.
save_nobodys_file() {
    local who=$1 start=$2
    cp -- "$old" "$folder/Datos.txt"
    chown "$nobody:$nobody" "$folder/Datos.txt"
    chmod 600 "$folder/Datos.txt"
    if "$start" "$folder" "$work/nobodys.stderr" && save_and_wait "$folder"; then
        check "nobody's 0600 Datos.txt, $who saves: the rows are saved" same_bytes "$folder/Datos.txt" <(numbered_records 1 20)
        check "nobody's 0600 Datos.txt, $who saves: it stays nobody's 0600" owned "$folder/Datos.txt" "$nobody:$nobody" 600
    else
        fail "nobody's 0600 Datos.txt, $who saves: the save replaces it"
    fi
    stop_program
}

# start_as_nobody FOLDER STDERR_FILE: start_program, with the ids of nobody.
start_as_nobody() {
    local launcher=$work/as-nobody
    printf '#!/bin/sh\nexec setpriv --reuid=%d --regid=%d --clear-groups "%s/pares.real"\n' \
        "$nobody" "$nobody" "$1" >"$launcher"
    chmod 755 "$launcher"
    mv -- "$1/pares" "$1/pares.real"
    cp -- "$launcher" "$1/pares"
    start_program "$1" "$2"
    local started=$?
    mv -- "$1/pares.real" "$1/pares"
    return "$started"
}

# owned FILE OWNER MODE: FILE has that owner and group (numbers) and mode (octal).
owned() {
    [ "$(stat -c '%u:%g %a' -- "$1")" = "$2 $3" ]
}

other_users() {
    if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
        skip "saving as another user: not root, or no setpriv"
        return
    fi
    local folder=$work/nobodys old=$work/nobodys.old
    # Only the folder's own permissions decide, so the way to it opens for nobody.
    chmod 711 "$work"
    new_folder nobodys
    chown "$nobody:$nobody" "$folder"
    { printf 'palabra1,otra1,r\r\n'; numbered_records 2 20; } >"$old"

    cp -- "$old" "$folder/Datos.txt"
    chmod 644 "$folder/Datos.txt"
    if start_as_nobody "$folder" "$work/nobodys.stderr"; then
        click Command3
        type_into Text1 cinco
        type_into Text2 seis
        click Command1
        check "root's 0644 Datos.txt, nobody saves: the program goes on" wait_title 'Pares de palabras*'
        check "root's 0644 Datos.txt, nobody saves: the file is untouched" same_bytes "$folder/Datos.txt" "$old"
        check "root's 0644 Datos.txt, nobody saves: it stays root's" owned "$folder/Datos.txt" 0:0 644
        check "root's 0644 Datos.txt, nobody saves: no temporary is left" test "$(leftover_temporaries "$folder")" -eq 0
    else
        fail "nobody: the program shows its window"
    fi
    stop_program

    save_nobodys_file nobody start_as_nobody
    save_nobodys_file root start_program
    chmod 700 "$work"
}

folder_name_not_text() {
    local folder=$work/$'carpeta-\xff\xfe' decoy=$work/decoy
    mkdir -p "$folder" "$decoy"
    cp -- "$build/pares" "$folder/"
    # The unquoted first record is written quoted by a save that reads this file.
    { printf 'palabra1,otra1,r\r\n'; numbered_records 2 5; } >"$folder/Datos.txt"
    printf '"otro","sitio","r"\r\n' >"$decoy/Datos.txt"
    cp -- "$decoy/Datos.txt" "$work/decoy.old"

    cd -- "$decoy" || return
    if start_program "$folder" "$work/not-text.stderr" && save_and_wait "$folder"; then
        check "a folder name that is not text: the program reads and saves its own Datos.txt" \
            same_bytes "$folder/Datos.txt" <(numbered_records 1 5)
    else
        fail "a folder name that is not text: a save replaces the folder's Datos.txt"
    fi
    stop_program
    cd - >/dev/null || return
    check "a folder name that is not text: the current folder's Datos.txt is untouched" \
        same_bytes "$decoy/Datos.txt" "$work/decoy.old"
    check "a folder name that is not text: nothing else is written to the current folder" \
        test "$(ls -A -- "$decoy")" = Datos.txt
}

guarded_files() {
    odd_file_kinds
    other_users
    folder_name_not_text
}
