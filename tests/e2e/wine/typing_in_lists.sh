# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# A letter typed in a list selects the next row whose text begins with it,
# case-insensitive, and letters typed in one go make one beginning; the other
# lists follow. Read through the accessibility probe of screen_reader.sh.
# Sourced by tests/e2e/wine/run.

# selected_row PAIR: the probe read that row selected in the focused list and
# in the other two.
selected_row() {
    [ "$(grep -cxF -- "item|$1||selected focused" "$work/probe.out")" -eq 1 ] &&
        [ "$(grep -cxF -- "item|$1||selected" "$work/probe.out")" -eq 2 ] && return 0
    note "the probe read: $(grep -F 'selected' "$work/probe.out" | tr '\n' '/')"
    return 1
}

wine_typing_in_lists() {
    local folder=$work/typing
    new_folder typing
    printf '"casa","hogar","s"\r\n"nada","todo","c"\r\n"ni\xf1o","ni\xf1a","r"\r\n"Nube","cielo","r"\r\n' >"$folder/Datos.txt"
    start_wine_program "$folder" "$work/typing.stderr" "for typing in a list" || return
    click_at 96 "$(row_y 0)"
    xdo type --delay 60 ni && sleep 0.3
    probe
    check "n and i typed in one go in List1 select the first row beginning with ni, and the other lists follow" \
        selected_row 'niño, niña, relacionado'
    sleep 1.2
    key n
    probe
    check "n alone then goes on to the next row beginning with n or N" selected_row 'Nube, cielo, relacionado'
    sleep 1.2
    key n
    probe
    check "n again goes round to the first row beginning with n" selected_row 'nada, todo, lo contrario'
    sleep 1.2
    click_at 428 "$(row_y 3)"
    key s
    probe
    check "s typed in List3 selects the next row of type s, round from the last" selected_row 'casa, hogar, sinónimo'
    sleep 1.2
    key x
    probe
    check "a letter that begins no row leaves the selection" selected_row 'casa, hogar, sinónimo'
    stop_program
}
