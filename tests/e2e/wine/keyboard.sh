# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The keyboard as on Linux: the selection keys in a list, Tab and Shift+Tab in
# the table's order, Space on a focused button, Enter in a text box and Esc
# pressing nothing, the focus staying on "Iniciar datos"; Enter on a focused
# button, as on Windows; and the close key. Sourced by
# tests/e2e/wine/run.

# selected_in SHOT ROW: the colours of ROW's right end in the three lists.
selected_in() {
    local y
    y=$(row_y "$2")
    echo "$(client_pixel "$1" 160 "$y")$(client_pixel "$1" 344 "$y")$(client_pixel "$1" 460 "$y")"
}

keyboard() {
    local folder=$work/keys expected=$work/keys.expected
    new_folder keys
    three_records "$folder/Datos.txt"
    start_wine_program "$folder" "$work/keys.stderr" "for the keyboard" || return
    # The focus starts in List1: Down selects row 1 there, and the cascade in
    # the other two.
    key Down
    screenshot keys-down
    local selected
    selected=$(client_pixel keys-down 160 "$(row_y 1)")
    check "Down in List1 at start selects row 1 in all three lists" \
        test "$(selected_in keys-down 1)$(selected_in keys-down 0)" = "$selected$selected$selected#FFFFC0#FFFFC0#FFE0C0"

    type_into Text1 uno
    type_into Text2 dos
    key Return Escape
    check "Enter in Text2 adds nothing and Esc closes nothing" wait_title 'Pares de palabras'
    check "the program still runs after Esc" running "$program_pid" "$program_file"

    # List1, List2, List3, then Añadir.
    click_at 96 "$(row_y 0)"
    key Tab Tab Tab space
    check "Tab three times from List1 reaches Añadir, and Space presses it" wait_title 'Pares de palabras*'

    # From Añadir on to "Iniciar datos", which a reload leaves with the focus:
    # the next Tab goes on to Text1, as from any button.
    key Tab Tab Tab space
    check "Space on Iniciar datos reloads the file" wait_title 'Pares de palabras'
    key Tab
    xdo type --delay 120 tres && sleep 0.3
    key Tab
    xdo type --delay 120 cuatro && sleep 0.3
    # Back from Text2 through Text1, Iniciar datos, Salvar datos, Eliminar to Añadir.
    key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
    save_and_wait "$folder"
    printf '"casa","hogar","s"\r\n"ni\xf1o","ni\xf1a","r"\r\n"fr\xedo","caliente","c"\r\n"tres","cuatro","r"\r\n' >"$expected"
    check "after Iniciar datos by Space, Tab goes on to Text1 and Text2, and Shift+Tab back to Añadir" \
        same_bytes "$folder/Datos.txt" "$expected"

    # Shift+Tab from List1 wraps round to Salir.
    click_at 96 "$(row_y 0)"
    key shift+Tab space
    if ended_within 10; then
        check "Shift+Tab from List1 reaches Salir, and Space ends the program with status 0 (got $exit_status)" \
            test "$exit_status" -eq 0
    else
        fail "Shift+Tab from List1 reaches Salir, and Space ends the program"
        stop_program
    fi
}

# The close key, through the window manager's close as the close box's.
closing() {
    local folder=$work/closing expected=$work/closing.expected before
    new_folder closing
    printf '"casa","hogar","s"\r\n' >"$expected"
    cp -- "$expected" "$folder/Datos.txt"
    before=$(inode "$folder/Datos.txt")
    start_wine_program "$folder" "$work/closing.stderr" "to be closed" || return
    type_into Text1 sin
    type_into Text2 salvar
    click Command1
    wait_title 'Pares de palabras*'
    key alt+F4
    if ended_within 10; then
        check "Alt+F4 closes the window with unsaved changes and no question, status 0 (got $exit_status)" \
            test "$exit_status" -eq 0
    else
        fail "Alt+F4 closes the window with unsaved changes and no question"
        stop_program
    fi
    check "closing saves nothing" unchanged "$folder/Datos.txt" "$before" "$expected"
}

# The user never clears the selection: each attempt is followed by Eliminar,
# which deletes the selected row only while there is one.
selection_kept() {
    local folder=$work/kept expected=$work/kept.expected
    new_folder kept
    three_records "$folder/Datos.txt"
    start_wine_program "$folder" "$work/kept.stderr" "for its selection" || return
    click_at 96 200
    point_at 96 "$(row_y 0)" && xdo keydown ctrl && xdo click 1 && xdo keyup ctrl && sleep 0.3
    key ctrl+space
    click Command2
    save_and_wait "$folder"
    printf '"ni\xf1o","ni\xf1a","r"\r\n"fr\xedo","caliente","c"\r\n' >"$expected"
    check "a click below the rows, Ctrl+click on the selected row and Ctrl+Space leave row 0 selected" \
        same_bytes "$folder/Datos.txt" "$expected"
    stop_program
}

# Enter on a focused button presses it, as in every Windows dialog; Enter
# elsewhere presses nothing (keyboard, above).
enter_on_a_focused_button() {
    local folder=$work/enter expected=$work/enter.expected
    new_folder enter
    three_records "$folder/Datos.txt"
    start_wine_program "$folder" "$work/enter.stderr" "for Enter on a button" || return
    # List1, List2, List3, Añadir, then Eliminar, on row 0.
    click_at 96 "$(row_y 0)"
    key Tab Tab Tab Tab Return
    check "Enter on a focused Eliminar deletes the selected row" wait_title 'Pares de palabras*'
    key Return
    save_and_wait "$folder"
    printf '"fr\xedo","caliente","c"\r\n' >"$expected"
    check "Enter on Eliminar again deletes the row then selected, and the save writes the rest" \
        same_bytes "$folder/Datos.txt" "$expected"
    click_at 96 "$(row_y 0)"
    key shift+Tab Return
    if ended_within 10; then
        check "Enter on a focused Salir ends the program with status 0 (got $exit_status)" test "$exit_status" -eq 0
    else
        fail "Enter on a focused Salir ends the program"
        stop_program
    fi
}
