# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The window on a real desktop: a dark theme, Qt's command-line options, a
# selection the user cannot clear, and what a screen reader hears.

# shot NAME: a screenshot of the window's client area as $work/NAME.png.
shot() {
    # Time for the last paint.
    sleep 0.5
    timeout 30 import -window root -crop "488x396+$client_x+$client_y" +repage "$work/$1.png"
}

# darkest IMAGE X Y WIDTH HEIGHT: the lowest grey level in the area, 0 to 255.
darkest() {
    timeout 30 convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format '%[fx:int(minima*255)]' info:
}

# A pointer over no control, so that no button is drawn hovered.
pointer_away() {
    xdo mousemove 5 5
}

dark_theme() {
    local folder=$work/dark config=$work/dark-config
    new_folder dark
    mkdir -p "$config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n' \
        >"$config/qt6ct/qt6ct.conf"
    if [ ! -f /usr/share/qt6ct/colors/darker.conf ]; then
        fail "qt6ct's darker colour scheme is installed (package qt6ct)"
        return
    fi
    if ! XDG_CONFIG_HOME=$config QT_QPA_PLATFORMTHEME=qt6ct start_program "$folder" "$work/dark.stderr"; then
        fail "the program shows its window under a dark qt6ct palette"
        stop_program
        return
    fi
    type_into Text1 perro
    pointer_away
    if ! shot dark; then
        fail "a screenshot of the window under a dark palette"
        stop_program
        return
    fi
    stop_program
    # Inside Añadir: the buttons follow the theme, so the theme is in force.
    check "the buttons take the dark theme's colour ($(pixel "$work/dark.png" 30 326))" \
        test "$(darkest "$work/dark.png" 28 324 6 4)" -lt 128
    check "Text1 keeps its white ground under the dark palette ($(pixel "$work/dark.png" 160 284))" \
        test "$(pixel "$work/dark.png" 160 284)" = '#FFFFFF'
    check "Text2 keeps its white ground under the dark palette" test "$(pixel "$work/dark.png" 344 284)" = '#FFFFFF'
    check "the word typed into Text1 is drawn dark on it" test "$(darkest "$work/dark.png" 28 276 60 17)" -lt 64
    check "the lists keep their light yellow and light orange" \
        test "$(pixel "$work/dark.png" 96 250)$(pixel "$work/dark.png" 428 250)" = "$list1_background$list3_background"
}

qt_options_ignored() {
    local folder=$work/options
    new_folder options
    numbered_records 1 3 >"$folder/Datos.txt"
    local run
    for run in plain reverse; do
        pointer_away
        program_arguments=()
        [ "$run" = reverse ] && program_arguments=(-reverse)
        if ! start_program "$folder" "$work/options.stderr"; then
            fail "the program shows its window started as pares ${program_arguments[*]}"
            program_arguments=()
            stop_program
            return
        fi
        program_arguments=()
        shot "options-$run"
        stop_program
    done
    local differing
    differing=$(timeout 30 compare -metric AE "$work/options-plain.png" "$work/options-reverse.png" null: 2>&1)
    check "pares -reverse shows the very window pares shows ($differing pixels differ)" test "$differing" = 0
}

# Each attempt to clear the selection is followed by Eliminar, which deletes
# the selected row only while there is one.
selection_holds() {
    local folder=$work/selection expected=$work/selection.expected
    new_folder selection
    numbered_records 1 4 >"$folder/Datos.txt"
    if ! start_program "$folder" "$work/selection.stderr"; then
        fail "the program shows its window beside four records"
        stop_program
        return
    fi
    local top=${row_top:-49} height=${row_height:-15}
    local row0=$((top + height / 2))

    click_at 96 "$row0"
    xdo key ctrl+space
    click Command2
    save_and_wait "$folder"
    numbered_records 2 4 >"$expected"
    check "Ctrl+Space in List1 leaves row 0 selected, and Eliminar deletes it" same_bytes "$folder/Datos.txt" "$expected"

    point_at 280 "$row0" && xdo keydown ctrl && xdo click 1 && xdo keyup ctrl
    click Command2
    save_and_wait "$folder"
    numbered_records 3 4 >"$expected"
    check "Ctrl+click on List2's selected row leaves it selected" same_bytes "$folder/Datos.txt" "$expected"

    click_at 428 250
    click Command2
    save_and_wait "$folder"
    numbered_records 4 4 >"$expected"
    check "a click below List3's rows leaves the selection as it is" same_bytes "$folder/Datos.txt" "$expected"
    stop_program
}

# probe ARGUMENT...: the AT-SPI probe on the program's session bus.
probe() {
    timeout 30 /usr/bin/python3 "$here/atspi_probe.py" "$@"
}

screen_reader() {
    local folder=$work/reader
    new_folder reader
    printf '"casa","hogar","s"\r\n"alto","bajo","c"\r\n"mar","ola","r"\r\n' >"$folder/Datos.txt"
    if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || ! command -v dbus-daemon >/dev/null; then
        fail "AT-SPI can be probed (packages dbus, at-spi2-core, python3-pyatspi)"
        return
    fi
    # A session bus of our own; AT-SPI's bus and registry start on it when asked.
    local bus
    bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null) || {
        fail "a D-Bus session bus starts"
        return
    }
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
    session_bus_pid=$(sed -n 2p <<<"$bus")
    export DBUS_SESSION_BUS_ADDRESS
    if ! QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$folder" "$work/reader.stderr"; then
        fail "the program shows its window with accessibility on"
    else
        screen_reader_checks
    fi
    stop_program
    kill "$session_bus_pid" 2>/dev/null
    session_bus_pid=
    unset DBUS_SESSION_BUS_ADDRESS
}

screen_reader_checks() {
    local top=${row_top:-49} height=${row_height:-15} state events
    # The first click gives the window and List1 the focus.
    click_at 96 $((top + height / 2))
    state=$(probe state 2>"$work/reader.probe")
    check "AT-SPI: the window's role is dialog" grep -qx 'role dialog' <<<"$state"
    check "AT-SPI: Label4 tells the type, 'Tipo elegido: r, relacionado'" \
        grep -qx 'type Tipo elegido: r, relacionado' <<<"$state"
    check "AT-SPI: one list item has the focus, not one in each list ($(grep focused <<<"$state"))" \
        grep -qx 'focused 1' <<<"$state"

    probe events 4 >"$work/reader.events" 2>>"$work/reader.probe" &
    local listener=$!
    for _ in $(seq 100); do
        grep -q '^ready' "$work/reader.events" && break
        sleep 0.1
    done
    xdo key Down
    sleep 0.5
    click Command6
    wait "$listener"
    events=$(cat "$work/reader.events")
    check "AT-SPI: the Down key moves the focus to one item, row 1 of List1, which tells its whole pair ($(grep -c '^focus' <<<"$events") focus events)" \
        test "$(grep '^focus' <<<"$events" | grep -v 'Tipo siguiente')" = 'focus alto, bajo, lo contrario'
    check "AT-SPI: '>' announces the new type, 'Tipo elegido: c, lo contrario'" \
        grep -qx 'name Tipo elegido: c, lo contrario' <<<"$events"
    [ -s "$work/reader.probe" ] && note "probe: $(tail -n 3 "$work/reader.probe" | tr '\n' ' ')"
}

desktop_fit() {
    dark_theme
    qt_options_ignored
    selection_holds
    screen_reader
}
