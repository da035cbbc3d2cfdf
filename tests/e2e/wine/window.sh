# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The window as the control table draws it: its place, its frame's hints to
# the window manager, every coloured control's rectangle and ground, the
# pictures, and the layout at 144 dots per inch. Sourced by tests/e2e/wine/run.

# The controls with a ground of their own: name, left, top, width, height, the
# width of their edge and the ground. The usual edge is Windows' to draw, one
# or two pixels wide as its look has it; a flat line is one.
readonly grounds='List1 24 48 145 212 2 #FFFFC0
List2 208 48 145 212 2 #FFFFC0
List3 392 48 73 212 2 #FFE0C0
Text1 24 272 145 25 2 #FFFFFF
Text2 208 272 145 25 2 #FFFFFF
Label4 392 272 25 25 1 #FFFFFF
Label5 392 304 73 17 1 #400040
Label6 392 320 73 17 1 #400040
Label7 392 336 73 17 1 #400040'

# Flat lines in the text colour: name, a point on the left edge, a point on the top edge.
readonly flat_lines='Label4 392 284 404 272 #FF0000
Label5 392 312 428 304 #FF0000
Label6 392 328 428 320 #FF0000
Label7 392 344 428 336 #FF0000
Image1 200 340 288 304 #000000'

# Where no control stands: the background picture at its own size.
readonly bare_points='0 0
487 395
180 150
10 390
190 24
47 30
48 24
144 30'

# ground_fills SHOT NAME LEFT TOP WIDTH HEIGHT EDGE GROUND: the ground covers
# the rectangle inside the edge to its corners, and the table's outermost
# pixels are the edge's. The lists' rows cover their top.
ground_fills() {
    local shot=$1 name=$2 left=$3 top=$4 width=$5 height=$6 edge=$7 ground=$8
    local right=$((left + width - 1)) bottom=$((top + height - 1))
    local points=("$((left + edge)) $((bottom - edge))" "$((right - edge)) $((bottom - edge))")
    case $name in List*) ;; *) points+=("$((left + edge)) $((top + edge))" "$((right - edge)) $((top + edge))") ;; esac
    local point x y
    for point in "${points[@]}"; do
        read -r x y <<<"$point"
        [ "$(client_pixel "$shot" "$x" "$y")" = "$ground" ] || { note "$name: $(client_pixel "$shot" "$x" "$y") at $x,$y"; return 1; }
    done
    for point in "$left $((bottom - edge))" "$right $((bottom - edge))" "$((left + edge)) $bottom"; do
        read -r x y <<<"$point"
        [ "$(client_pixel "$shot" "$x" "$y")" != "$ground" ] || { note "$name: its ground at its edge, $x,$y"; return 1; }
    done
}

window_look() {
    local folder=$work/look
    new_folder look
    three_records "$folder/Datos.txt"
    start_wine_program "$folder" "$work/look.stderr" "for the look of the table" || return
    check "the client area stands at 167,98 and is 488x396 ($(client_geometry))" \
        test "$(client_geometry)" = "167 98 488 396"
    if ! screenshot look; then
        fail "a screenshot of the window"
        stop_program
        return
    fi
    stop_program

    local name left top width height edge ground x y colour
    while read -r name left top width height edge ground; do
        check "$name's ground $ground fills its rectangle at $left,$top, ${width}x$height, inside its edge" \
            ground_fills look "$name" "$left" "$top" "$width" "$height" "$edge" "$ground"
    done <<<"$grounds"
    local left_x left_y top_x top_y
    while read -r name left_x left_y top_x top_y colour; do
        check "$name's flat line is $colour on its left and top edges" \
            test "$(client_pixel look "$left_x" "$left_y")$(client_pixel look "$top_x" "$top_y")" = "$colour$colour"
    done <<<"$flat_lines"
    while read -r x y; do
        check "the background picture shows unscaled from the corner at $x,$y, the headings' boxes included" \
            test "$(client_pixel look "$x" "$y")" = "$(picture_pixel "$x" "$y")"
    done <<<"$bare_points"
    check "the banner fills Image1 in colour, not grey, from corner to corner" \
        not grey "$(client_pixel look 202 306)$(client_pixel look 375 375 | cut -c2-)"

    # Row 0 is selected at start in all three lists, in the selection's colour.
    if measure_rows look; then
        pass "row 0 is selected at start in List2, $row_height px high from client y $row_top"
    else
        fail "row 0 is selected at start in List2 and its rows can be measured"
        return
    fi
    local selected
    selected=$(client_pixel look 344 "$(row_y 0)")
    check "the selection is row 0 in List1 and List3 too, and row 1 in none" \
        test "$(client_pixel look 140 "$(row_y 0)")$(client_pixel look 460 "$(row_y 0)")$(client_pixel look 140 "$(row_y 1)")$(client_pixel look 460 "$(row_y 1)")" \
        = "$selected$selected#FFFFC0#FFE0C0"
}

# measure_rows SHOT: sets row_top and row_height from List2's selected row 0,
# which has no focus and so no focus frame.
measure_rows() {
    local colours y=0 height=0
    mapfile -t colours < <(column "$work/$1.png" $((client_x + 344)) $((client_y + 48)) 40)
    # Past the list's edge, which is grey or white, the selected row.
    while [ "$y" -lt 40 ] && grey "${colours[y]}"; do y=$((y + 1)); done
    while [ $((y + height)) -lt 40 ] && [ "${colours[y + height]}" = "${colours[y]}" ]; do height=$((height + 1)); done
    [ "$y" -lt 40 ] && [ "${colours[y]}" != '#FFFFC0' ] && [ "$height" -ge 8 ] && [ "$height" -le 30 ] || return 1
    row_top=$((48 + y))
    row_height=$height
}

# The program's side of the frame: what it asks of the window manager.
frame_hints() {
    local folder=$work/frame
    new_folder frame
    start_wine_program "$folder" "$work/frame.stderr" "for its frame" || return
    local motif hints
    motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //')
    # Functions move (0x4) and close (0x20); decorations border, title and menu.
    check "the frame may be moved and closed, neither resized, minimised nor maximised ($motif)" \
        test "$motif" = "0x3, 0x24, 0x1a, 0x0, 0x0"
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    check "the client area's least and largest sizes are both 488x396" \
        test "$(grep -c -E 'program specified (minimum|maximum) size: 488 by 396' <<<"$hints")" -eq 2
    check "the frame carries the program's icon at 32x32 and 16x16" \
        test "$(xprop -id "$window" _NET_WM_ICON | grep -c -E 'Icon \((32 x 32|16 x 16)\)')" -eq 2
    stop_program
}

# brightest IMAGE X Y WIDTH HEIGHT: the highest grey level in the area, 0 to 255.
brightest() {
    timeout 30 convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format '%[fx:int(maxima*255)]' info:
}

# At 144 dots per inch the layout, the fonts and the pictures grow by half.
display_scale() {
    local folder=$work/scaled key='HKCU\Control Panel\Desktop'
    new_folder scaled
    if ! wine reg add "$key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1; then
        fail "the display's dots per inch can be set to 144 for the prefix"
        return
    fi
    if start_wine_program "$folder" "$work/scaled.stderr"; then
        check "at 144 dpi the client area stands at 251,147 and is 732x594 ($(client_geometry))" \
            test "$(client_geometry)" = "251 147 732 594"
        screenshot scaled
        # Label5 at 588,456 to 698,482, inside its 2 px line.
        check "at 144 dpi the legend's ground stands at the table's place, half as far again" \
            test "$(pixel "$work/scaled.png" $((251 + 590)) $((147 + 458)))$(pixel "$work/scaled.png" $((251 + 695)) $((147 + 479)))" \
            = '#400040#400040'
        check "at 144 dpi the background picture grows with the window and covers its far corner" \
            test "$(brightest "$work/scaled.png" $((251 + 700)) $((147 + 560)) 32 34)" -gt 0
    else
        fail "pares.exe shows its window at 144 dpi"
    fi
    stop_program
    wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1
}
