# One session of pares.exe with every button, by pointer, checked by the bytes
# saved. Sourced by tests/e2e/wine/run.

# The list rows as the owner-drawn list boxes draw them, in "MS Sans Serif" at
# 9.75 pt from inside the list's edge; window_look measures them.
row_top=50
row_height=15

# row_y N: the client y of the middle of list row N.
row_y() {
    echo $((row_top + row_height * $1 + row_height / 2))
}

# unchanged FILE INODE EXPECTED: neither replaced nor written.
unchanged() {
    [ "$(inode "$1")" = "$2" ] && same_bytes "$1" "$3"
}

wine_walkthrough() {
    local folder=$work/walkthrough expected=$work/walkthrough.expected
    new_folder walkthrough
    printf '"casa","hogar","s"\r\n"ni\xf1o","ni\xf1a","r"\r\n"fr\xedo","caliente","c"\r\n' >"$folder/Datos.txt"

    if ! start_wine_program "$folder" "$work/walkthrough.stderr"; then
        fail "pares.exe shows its window beside a data file of three records"
        stop_program
        return
    fi
    pass "pares.exe shows its window beside a data file of three records"
    check "the title has no asterisk after the load" test "$(title)" = 'Pares de palabras'

    # Added as row 3 with type "c"; then row 1, chosen in List2, is deleted
    # from all three lists, and row 0, which that deletion selects, after it.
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
    check "a pair added with type c, the row chosen in List2 and then row 0 deleted are saved, CR LF and Windows-1252" \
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
    check "a long word is cut at 20 characters, ñandú is saved as Windows-1252, < twice gives s" \
        same_bytes "$folder/Datos.txt" "$expected"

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
    check "the session reported no failure on stderr" not grep -q '^pares:' "$work/walkthrough.stderr"
}
