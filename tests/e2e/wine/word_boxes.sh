# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The word boxes' refusals, typed and pasted, as Qt's validator refuses.
# Sourced by tests/e2e/wine/run.

word_boxes() {
    local folder=$work/words expected=$work/words.expected
    new_folder words
    start_wine_program "$folder" "$work/words.stderr" "for the word boxes" || return
    # A longer paste is cut to 20; a paste or a character that cannot be a
    # word's is refused whole, and the box keeps what it held.
    paste_into Text1 abcdefghijklmnopqrstuvwxyz
    type_into Text2 bien
    paste_into Text2 'con"comillas'
    paste_into Text2 $'uno\r\ndos'
    paste_into Text2 $'final\n'
    paste_into Text2 '日本'
    type_into Text2 '"'
    click Command1
    save_and_wait "$folder"
    printf '"abcdefghijklmnopqrst","bien","r"\r\n' >"$expected"
    check "a paste cut to 20, and a double quote, line breaks and characters outside Windows-1252 refused, pasted or typed" \
        same_bytes "$folder/Datos.txt" "$expected"

    # Both boxes are empty again after Añadir.
    paste_into Text1 'año'
    paste_into Text2 123456789012345678
    # Typed where the paste left the caret, at the end.
    xdo type --delay 120 9012 && sleep 0.3
    click Command1
    save_and_wait "$folder"
    printf '"abcdefghijklmnopqrst","bien","r"\r\n"a\xf1o","12345678901234567890","r"\r\n' >"$expected"
    check "a pasted ñ is taken, and typing stops at the 20th character" same_bytes "$folder/Datos.txt" "$expected"
    stop_program
}

started_without_a_file() {
    local folder=$work/empty expected=$work/empty.expected
    new_folder empty
    start_wine_program "$folder" "$work/empty.stderr" "with no data file beside it" || return
    pass "pares.exe shows its window with no data file beside it"
    screenshot empty
    check "the lists are empty, and nothing is selected" \
        test "$(client_pixel empty 96 "$(row_y 0)")$(client_pixel empty 428 "$(row_y 0)")" = '#FFFFC0#FFE0C0'
    check "no data file is made by the start" test ! -e "$folder/Datos.txt"
    click Command2
    check "Eliminar with nothing selected changes nothing" wait_title 'Pares de palabras'
    type_into Text1 sol
    type_into Text2 luna
    click Command1
    save_and_wait "$folder"
    printf '"sol","luna","r"\r\n' >"$expected"
    check "the first save makes the data file beside pares.exe" same_bytes "$folder/Datos.txt" "$expected"
    check "the session reported no failure on stderr" not grep -q '^pares:' "$work/empty.stderr"
    stop_program
}
