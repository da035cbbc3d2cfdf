# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# What a screen reader reads of pares.exe, through the accessible objects that
# tests/win32/accessibility_probe reads from another process: each list's rows
# named as on Linux, the selected one selected, and focused in the list that
# has the keyboard; the controls named by the program; each button's result
# and the chosen type in the buttons' descriptions. Sourced by
# tests/e2e/wine/run.

probe() {
    timeout 20 wine "$build/tests/win32/accessibility_probe.exe" 2>/dev/null | tr -d '\r' >"$work/probe.out"
}

# probe_shows LINE: the probe's last output holds that line.
probe_shows() {
    grep -qxF -- "$1" "$work/probe.out" && return 0
    note "the probe did not read: $1"
    return 1
}

# probe_shows_lines LINE...: the lines, one after the other, as the probe read them.
probe_shows_lines() {
    local expected read
    expected=$'\n'$(printf '%s\n' "$@")
    read=$'\n'$(cat "$work/probe.out")$'\n'
    [[ $read == *"$expected"* ]] && return 0
    note "the probe read: $(tr '\n' '/' <"$work/probe.out")"
    return 1
}

wine_screen_reader() {
    local folder=$work/reader
    new_folder reader
    three_records "$folder/Datos.txt"
    start_wine_program "$folder" "$work/reader.stderr" "for a screen reader" || return
    probe
    local rows=('casa, hogar, sinónimo' 'niño, niña, relacionado' 'frío, caliente, lo contrario')
    check "List1 is named by its heading and its rows tell their whole pairs, row 0 selected and focused" \
        probe_shows_lines 'list|Palabra 1ª||focused' "item|${rows[0]}||selected focused" "item|${rows[1]}||" "item|${rows[2]}||"
    check "List2 tells the same pairs, row 0 selected but not focused" \
        probe_shows_lines 'list|Palabra 2ª||' "item|${rows[0]}||selected" "item|${rows[1]}||" "item|${rows[2]}||"
    check "List3 tells the same pairs, row 0 selected but not focused" \
        probe_shows_lines 'list|Tipo||' "item|${rows[0]}||selected" "item|${rows[1]}||" "item|${rows[2]}||"
    check "the text boxes are named by their headings, and the type buttons tell the chosen type" \
        probe_shows_lines 'control|Palabra 1ª||' 'control|Palabra 2ª||' 'control|Tipo anterior|Tipo elegido: r, relacionado|' \
        'control|Tipo siguiente|Tipo elegido: r, relacionado|'
    check "the type label tells the chosen type and its meaning" probe_shows 'control|Tipo elegido: r, relacionado||'

    click Command6
    probe
    check "after >, the type buttons tell the new type" \
        probe_shows_lines 'control|Tipo anterior|Tipo elegido: c, lo contrario|' \
        'control|Tipo siguiente|Tipo elegido: c, lo contrario|focused'
    check "after >, the type label tells the new type" probe_shows 'control|Tipo elegido: c, lo contrario||'

    type_into Text1 sol
    type_into Text2 luna
    click Command1
    click Command3
    wait_title 'Pares de palabras'
    click_at 280 "$(row_y 1)"
    probe
    check "Añadir and Salvar datos tell their results" \
        probe_shows_lines 'control|Añadir|Añadido el par sol, luna. 4 pares.|' 'control|Eliminar||' \
        'control|Salvar datos|Lista salvada, 4 pares.|'
    check "a row chosen in List2 is selected and focused there" \
        probe_shows_lines 'list|Palabra 2ª||focused' "item|${rows[0]}||" "item|${rows[1]}||selected focused"
    check "the row chosen in List2 is selected in List1 and List3, the added row last" \
        probe_shows_lines 'list|Palabra 1ª||' "item|${rows[0]}||" "item|${rows[1]}||selected" "item|${rows[2]}||" \
        'item|sol, luna, lo contrario||'
    stop_program
}
