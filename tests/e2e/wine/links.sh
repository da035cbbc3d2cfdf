# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# A save through a Unix link, which wine shows as a plain file: the load reads
# the link's target, and the save replaces the link alone, leaving the file it
# pointed to as it was. Sourced by tests/e2e/wine/run.

wine_link() {
    local folder=$work/linked synced=$work/synced expected=$work/linked.expected target_inode
    new_folder linked
    mkdir -p "$synced"
    three_records "$synced/palabras.txt"
    cp -- "$synced/palabras.txt" "$work/linked.target"
    target_inode=$(inode "$synced/palabras.txt")
    ln -s ../synced/palabras.txt "$folder/Datos.txt"
    start_wine_program "$folder" "$work/linked.stderr" "beside a link" || return
    type_into Text1 sol
    type_into Text2 luna
    click Command1
    wait_title 'Pares de palabras*'
    save_and_wait "$folder"
    stop_program
    { cat "$work/linked.target"; printf '"sol","luna","r"\r\n'; } >"$expected"
    check "a save beside a link writes the rows the link's target held and the one added" \
        same_bytes "$folder/Datos.txt" "$expected"
    check "the link's target is neither written nor replaced" \
        unchanged "$synced/palabras.txt" "$target_inode" "$work/linked.target"
    check "Datos.txt is a plain file after the save" test -f "$folder/Datos.txt" -a ! -L "$folder/Datos.txt"
}
