# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The window after its start, then every button (lib/every_button.sh).

readonly list1_background='#FFFFC0' list3_background='#FFE0C0' legend_background='#400040'

# Sets row_top and row_height from List1's selected row 0 in SHOT.
measure_rows() {
    local shot=$1 x=$((client_x + 154)) top=$((client_y + 48))
    local colours selected
    mapfile -t colours < <(column "$shot" "$x" "$top" 60)
    selected=${colours[6]}
    [ "$selected" != "$list1_background" ] || return 1
    local y=6
    while [ "$y" -gt 0 ] && [ "${colours[y - 1]}" = "$selected" ]; do y=$((y - 1)); done
    row_top=$((48 + y))
    row_height=0
    while [ $((y + row_height)) -lt 60 ] && [ "${colours[y + row_height]}" = "$selected" ]; do
        row_height=$((row_height + 1))
    done
    [ "$row_height" -ge 8 ] && [ "$row_height" -le 40 ]
}

# painted SHOT: a screenshot of the display, in SHOT, shows List1 in its light
# yellow away from the rows; the window is painted whole at once.
painted() {
    timeout 30 import -window root "$1" && [ "$(pixel "$1" $((client_x + 96)) $((client_y + 250)))" = "$list1_background" ]
}

check_start_screen() {
    local shot=$work/start.png
    # The first paint comes a moment after the window is mapped.
    if ! until_true 10 painted "$shot"; then
        fail "List1 shows its light yellow away from the rows once the window is painted (waited 10 s)"
        return
    fi
    pass "List1 shows its light yellow away from the rows"
    check "List3 shows its light orange away from the rows" \
        test "$(pixel "$shot" $((client_x + 428)) $((client_y + 250)))" = "$list3_background"
    check "the legend Label5 shows its dark purple inside its border" \
        test "$(pixel "$shot" $((client_x + 393)) $((client_y + 305)))" = "$legend_background"
    local corner picture
    corner=$(pixel "$shot" "$client_x" "$client_y")
    picture=$(pixel "$resources/background.gif[0]" 0 0)
    check "the client area's corner shows the background picture's grey ($picture, shown $corner)" \
        grey_alike "$corner" "$picture"
    if measure_rows "$shot"; then
        pass "row 0 is selected at start, its rows $row_height px high from client y $row_top"
    else
        fail "row 0 is selected at start and its rows can be measured"
    fi
}

grey_alike() {
    grey "$2" && [ "$1" = "$2" ]
}

at_fixed_place() {
    local geometry
    geometry=$(xdo getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')
    [ "$geometry" = "X=167 Y=98 WIDTH=488 HEIGHT=396 " ]
}

walkthrough() {
    local folder=$work/walkthrough
    new_folder walkthrough
    three_records "$folder/Datos.txt"

    if ! start_program "$folder" "$work/walkthrough.stderr"; then
        fail "the program shows its window beside a data file of three records"
        stop_program
        return
    fi
    pass "the program shows its window beside a data file of three records"
    check "the window stands at its fixed place, 488x396 at 167,98" at_fixed_place
    check_start_screen
    row_height=${row_height:-15}
    row_top=${row_top:-49}
    every_button "$folder" "$work/walkthrough.stderr"
}
