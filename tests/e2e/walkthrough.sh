# One session with every button, by pointer and keys, checked by the bytes saved.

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

check_start_screen() {
    local shot=$work/start.png
    # Time for the first paint after the window is mapped.
    sleep 0.5
    if ! timeout 30 import -window root "$shot"; then
        fail "a screenshot of the display after start"
        return
    fi
    check "List1 shows its light yellow away from the rows" \
        test "$(pixel "$shot" $((client_x + 96)) $((client_y + 250)))" = "$list1_background"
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

# unchanged FILE INODE EXPECTED: neither replaced nor written.
unchanged() {
    [ "$(inode "$1")" = "$2" ] && same_bytes "$1" "$3"
}

# row_y N: the client y of the middle of list row N.
row_y() {
    echo $((row_top + row_height * $1 + row_height / 2))
}

walkthrough() {
    local folder=$work/walkthrough expected=$work/walkthrough.expected
    new_folder walkthrough
    printf '"casa","hogar","s"\r\n"ni\xf1o","ni\xf1a","r"\r\n"fr\xedo","caliente","c"\r\n' >"$folder/Datos.txt"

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

    # Added as row 3 with type "c"; then row 1, chosen in List2, is deleted,
    # and row 0, which that deletion selects, after it.
    type_into Text1 perro
    type_into Text2 gato
    click Command6
    click Command1
    wait_title 'Pares de palabras*'
    click_at 280 "$(row_y 1)"
    click Command2
    click Command2
    save_and_wait "$folder"
    printf '"fr\xedo","caliente","c"\r\n"perro","gato","c"\r\n' >"$expected"
    check "a pair added with type c, the row chosen in List2 and then row 0 deleted are saved" \
        same_bytes "$folder/Datos.txt" "$expected"
    check "the title drops its asterisk after the save" wait_title 'Pares de palabras'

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
    check "the session reported no failure on stderr" not grep -q '^pares:' "$work/walkthrough.stderr"
}
