# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# pares.exe after its start, then every button (../lib/every_button.sh).
# Sourced by tests/e2e/wine/run.

# The list rows as the owner-drawn list boxes draw them, in "MS Sans Serif" at
# 9.75 pt from inside the list's edge; window_look measures them.
row_top=50
row_height=15

wine_walkthrough() {
    local folder=$work/walkthrough
    new_folder walkthrough
    three_records "$folder/Datos.txt"

    start_wine_program "$folder" "$work/walkthrough.stderr" "beside a data file of three records" || return
    pass "pares.exe shows its window beside a data file of three records"
    check "the title has no asterisk after the load" test "$(title)" = 'Pares de palabras'

    every_button "$folder" "$work/walkthrough.stderr"
}
