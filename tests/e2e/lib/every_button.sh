# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Every button of one session, by pointer, on a window showing three_records,
# checked by the bytes saved: both runs' walkthroughs end with it. Sourced by
# tests/e2e/run and tests/e2e/wine/run.

# every_button FOLDER STDERR_FILE: the program in FOLDER shows three_records,
# its row geometry in row_top and row_height; it ends with the program.
every_button() {
    local folder=$1 expected=$work/every-button.expected
    # Added as row 3 with type "c"; then row 1, chosen in List2, is deleted,
    # and row 0, which that deletion selects, after it.
    type_into Text1 perro
    type_into Text2 gato
    click Command6
    click Command1
    check "Añadir marks the title with an asterisk" wait_title 'Pares de palabras*'
    click_at 280 "$(row_y 1)"
    click Command2
    click Command2
    save_and_wait "$folder"
    printf '"fr\xedo","caliente","c"\r\n"perro","gato","c"\r\n' >"$expected"
    check "a pair added with type c, the row chosen in List2 and then row 0 deleted are saved" \
        same_bytes "$folder/Datos.txt" "$expected"
    check "the title drops its asterisk after the save" wait_title 'Pares de palabras'
    check "the save leaves no temporary file behind" test "$(leftover_temporaries "$folder")" -eq 0

    # The reload must take the file's records in place of every row shown.
    printf '"sol","luna","c"\r\n"a\xf1o","mes","r"\r\n' >"$expected"
    cp -- "$expected" "$folder/Datos.txt.new" && mv -- "$folder/Datos.txt.new" "$folder/Datos.txt"
    click Command4
    save_and_wait "$folder"
    check "records written to the file while it runs come back after Iniciar datos" same_bytes "$folder/Datos.txt" "$expected"

    # Twenty-five letters typed, twenty kept; two steps back from "c" give "s".
    type_into Text1 abcdefghijklmnopqrstuvwxy
    type_into Text2 ñandú
    click Command5
    click Command5
    click Command1
    save_and_wait "$folder"
    printf '"sol","luna","c"\r\n"a\xf1o","mes","r"\r\n"abcdefghijklmnopqrst","\xf1and\xfa","s"\r\n' >"$expected"
    check "a long word is cut at 20 characters and ñandú is saved as Windows-1252" same_bytes "$folder/Datos.txt" "$expected"

    local before
    before=$(inode "$folder/Datos.txt")
    type_into Text1 nuevo
    type_into Text2 nueva
    click Command1
    wait_title 'Pares de palabras*'
    click Command7
    if ended_within 10; then
        check "Salir ends the program with status 0 (got $exit_status)" test "$exit_status" -eq 0
    else
        fail "Salir ends the program within 10 s"
        stop_program
    fi
    check "Salir leaves the data file as it was, unsaved pair and all" unchanged "$folder/Datos.txt" "$before" "$expected"
    check "the session reported no failure on stderr" not grep -q '^pares:' "$2"
}
