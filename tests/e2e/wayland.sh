# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The program as a Wayland session starts it, on weston inside our own X
# display: its frame, what the compositor's states do to it, the keyboard, and
# a later start that brings it forward; and on X11, the startup id that a later
# start hands on. Sourced by tests/e2e/run.

# weston's output is one pixel larger than the window each way, so weston, which
# places a window at random within the room left, puts every window in its corner.
readonly frame_width=488 frame_height=426 title_height=30
readonly output_width=$((frame_width + 1)) output_height=$((frame_height + 1))
readonly wayland_desktop='#336699'

weston_pid=
wayland_socket=

# start_weston: weston on our display, its desktop one plain colour, no
# animation; waits (bounded) until it takes clients and shows its output.
start_weston() {
    local config=$work/weston.ini
    printf '%s\n' '[core]' 'idle-time=0' '[shell]' "background-color=0xff${wayland_desktop#\#}" \
        'panel-position=none' 'animation=none' 'close-animation=none' 'startup-animation=none' \
        'focus-animation=none' '[input-method]' 'path=/bin/true' >"$config"
    wayland_socket=pares-e2e-wayland
    weston --backend=x11-backend.so --use-pixman --width="$output_width" --height="$output_height" \
        --socket="$wayland_socket" --config="$config" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    local shot=$work/weston-start.png
    for _ in $(seq 200); do
        running "$weston_pid" || break
        if [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ] && output_shot "$shot" 2>/dev/null \
            && [ "$(pixel "$shot" 2 2)" = "$wayland_desktop" ]; then
            return 0
        fi
        sleep 0.05
    done
    note "weston did not come up; its log ends with: $(tail -n 3 "$work/weston.log" | tr '\n' ' ')"
    return 1
}

stop_weston() {
    [ -n "$weston_pid" ] || return 0
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    weston_pid=
}

# output_shot FILE: what weston's output shows.
output_shot() {
    timeout 30 import -window root -crop "${output_width}x${output_height}+0+0" +repage "$1"
}

# In weston's output: the window's corner is its corner; the client area lies under the title bar.
output_pixel() {
    pixel "$1" "$2" "$3"
}

client_pixel() {
    pixel "$1" "$2" $(($3 + title_height))
}

# wayland_start FOLDER STDERR_FILE [ENV...]: starts FOLDER/pares as a Wayland
# session starts a program, with ENV added, and waits for its window. Sets program_pid.
wayland_start() {
    output_shot "$work/wayland-prior.png"
    env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_socket" XDG_SESSION_TYPE=wayland "${@:3}" \
        "$1/pares" 2>"$2" &
    program_pid=$!
    wait_window_shown "$program_pid" || {
        note "no window on weston; the program's stderr ends with: $(tail -n 3 "$2" | tr '\n' ' ')"
        return 1
    }
}

# wait_window_shown PID: bounded wait until a new window of the program covers the corner.
wait_window_shown() {
    local shot=$work/wayland-wait.png
    for _ in $(seq 100); do
        running "$1" || return 1
        output_shot "$shot" && [ "$(client_pixel "$shot" 96 200)" = "$list1_background" ] \
            && not same_picture "$shot" "$work/wayland-prior.png" && return 0
        sleep 0.05
    done
    return 1
}

# on_wayland_platform PID: Qt loaded its Wayland platform plugin there, and not its X11 one.
on_wayland_platform() {
    grep -q 'libqwayland' "/proc/$1/maps" && ! grep -q 'libqxcb' "/proc/$1/maps"
}

# Weston's pointer follows the X pointer once it has seen it move inside its output.
wayland_pointer_in() {
    xdo mousemove 300 200 && xdo mousemove 301 201
}

# later_wayland_start FOLDER STDERR_FILE: a second start there, run to its end (5 s at most).
later_wayland_start() {
    output_shot "$work/wayland-prior.png"
    env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_socket" XDG_SESSION_TYPE=wayland \
        timeout 5 "$1/pares" 2>"$2"
    later_status=$?
}

# title_crop SHOT OUT: the title bar's text area.
title_crop() {
    timeout 30 convert "$1" -crop "380x$title_height+40+0" +repage "$2"
}

same_picture() {
    [ "$(timeout 30 compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# The title bar: background everywhere but the icon, the text and the close box.
check_frame() {
    local shot=$1 bar
    bar=$(output_pixel "$shot" 30 2)
    check "the title bar is drawn over the client area ($bar, not the desktop's $wayland_desktop)" \
        test "$bar" != "$wayland_desktop"
    check "the close box shows its cross at the right end of the title bar" \
        test "$(output_pixel "$shot" $((frame_width - 17)) 15)" != "$bar"
    check "the icon stands at the left end of the title bar" \
        not test "$(darkest "$shot" 8 7 16 16)" -eq "$(darkest "$shot" 30 7 2 16)"
    check "the title's text is drawn in the middle of the title bar" \
        not test "$(darkest "$shot" 150 7 190 16)" -eq "$(darkest "$shot" 30 7 2 16)"
    # Where Qt's own frame puts its minimise and maximise boxes, left of the close box.
    check "no minimise or maximise box: the title bar is bare between the text and the close box" \
        test "$(timeout 30 convert "$shot" -crop "$((frame_width - 360 - 40))x$((title_height - 4))+360+2" +repage \
            -format '%k' info:)" = 1
}

wayland_session() {
    if ! command -v weston >/dev/null || [ ! -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ]; then
        fail "weston and Qt's Wayland platform are installed (packages weston, qt6-wayland)"
        return
    fi
    if ! start_weston; then
        fail "weston starts inside the test's X display"
        stop_weston
        return
    fi
    local folder=$work/wayland other=$work/wayland-other expected=$work/wayland.expected
    new_folder wayland
    new_folder wayland-other
    printf '"casa","hogar","s"\r\n"alto","bajo","c"\r\n' >"$folder/Datos.txt"
    if ! wayland_start "$folder" "$work/wayland.stderr"; then
        fail "the program shows its window on weston, started as a Wayland session starts it"
        stop_program
        stop_weston
        return
    fi
    pass "the program shows its window on weston, started as a Wayland session starts it"
    check "it runs on Qt's Wayland platform, not on X11" on_wayland_platform "$program_pid"
    wayland_pointer_in
    local before=$work/wayland-before.png after=$work/wayland-after.png
    check "weston's output settles after the pointer enters it" settled_output "$before"
    check_frame "$before"
    wayland_frame_actions "$before" "$after"
    wayland_keyboard "$folder" "$expected"
    wayland_later_start "$folder" "$other"
    stop_program
    stop_weston
    check "the Wayland starts reported nothing on stderr" \
        test ! -s "$work/wayland.stderr" -a ! -s "$work/wayland.later.stderr" -a ! -s "$work/wayland.other.stderr"
}

# wayland_frame_actions BEFORE AFTER: what maximises or fills the screen elsewhere
# leaves the program running and its window as it was.
wayland_frame_actions() {
    local before=$1 after=$2 action
    # Clicked where Qt's own frame has its maximise box; a double click on the title.
    for action in "click:$((frame_width + 6 - 8 - 18 - 5 - 9)):15" "double click:200:15" \
        "compositor's maximise key:super+shift+m" "compositor's full-screen key:super+shift+f"; do
        local what=${action%%:*} how=${action#*:}
        case $what in
        click) xdo mousemove "${how%%:*}" "${how#*:}" && xdo click 1 ;;
        "double click") xdo mousemove "${how%%:*}" "${how#*:}" && xdo click --repeat 2 --delay 80 1 ;;
        *) xdo key "$how" ;;
        esac
        xdo mousemove 301 201
        wait_same_output "$before" "$after"
        check "the $what leaves the program running" running "$program_pid" pares
        check "the $what leaves the window as it was, its client area 488 x 396 in place" \
            same_picture "$before" "$after"
    done
    [ -s "$work/wayland.stderr" ] && note "stderr: $(tail -n 3 "$work/wayland.stderr" | tr '\n' ' ')"
}

# settled_output SHOT: bounded wait until two shots running are the same; the last in SHOT.
settled_output() {
    local previous=$work/wayland-settling.png
    output_shot "$previous" || return 1
    for _ in $(seq 40); do
        output_shot "$1" && same_picture "$previous" "$1" && return 0
        cp -- "$1" "$previous"
    done
    return 1
}

# wait_title_bar SHOT EXPECTED_CROP same|changed: bounded wait until the title bar
# in a new SHOT is the same as EXPECTED_CROP, or differs from it.
wait_title_bar() {
    local crop=$work/wayland-title.png
    for _ in $(seq 40); do
        if output_shot "$1" && title_crop "$1" "$crop"; then
            case $3 in
            same) same_picture "$2" "$crop" && return 0 ;;
            changed) not same_picture "$2" "$crop" && return 0 ;;
            esac
        fi
        sleep 0.05
    done
    return 1
}

# wait_same_output EXPECTED SHOT: bounded wait until the output shows EXPECTED again.
wait_same_output() {
    for _ in $(seq 40); do
        sleep 0.05
        running "$program_pid" || return 1
        output_shot "$2" && same_picture "$1" "$2" && return 0
    done
    return 1
}

# Keys only: the focus in List1, Tab to the text boxes, ">" and "Añadir" by Space, then a save.
wayland_keyboard() {
    local folder=$1 expected=$2 unmodified=$work/title-unmodified.png
    local shot=$work/wayland-keys.png
    title_crop "$work/wayland-before.png" "$unmodified"
    local before
    before=$(inode "$folder/Datos.txt")
    xdo key --delay 60 Tab Tab Tab Tab Tab Tab Tab && xdo type --delay 60 sol && xdo key Tab &&
        xdo type --delay 60 luna && xdo key --delay 60 Tab Tab space shift+Tab shift+Tab shift+Tab \
        shift+Tab shift+Tab shift+Tab shift+Tab space
    check "the title shows the asterisk of an unsaved change after Añadir" wait_title_bar "$shot" "$unmodified" changed
    xdo key --delay 60 Tab Tab space
    wait_replaced "$folder/Datos.txt" "$before"
    printf '"casa","hogar","s"\r\n"alto","bajo","c"\r\n"sol","luna","c"\r\n' >"$expected"
    check "a pair typed, its type chosen with '>' and added and saved by keys alone is saved" \
        same_bytes "$folder/Datos.txt" "$expected"
    check "the asterisk goes with the save" wait_title_bar "$shot" "$unmodified" same
}

# Another folder's window opens over the first; a later start in the first
# folder brings the first back to the front, with the keyboard focus.
wayland_later_start() {
    local folder=$1 other=$2 shot=$work/wayland-front.png first_pid=$program_pid
    if ! wayland_start "$other" "$work/wayland.other.stderr"; then
        fail "a window for another folder opens on weston"
        stop_pid "$program_pid"
        program_pid=$first_pid
        return
    fi
    local other_pid=$program_pid
    program_pid=$first_pid
    output_shot "$shot"
    # Row 0 of the first folder's list is selected; the other folder's list is empty.
    check "the other folder's window opens in front" test "$(client_pixel "$shot" 96 56)" = "$list1_background"
    later_wayland_start "$folder" "$work/wayland.later.stderr"
    check "a later start on weston ends with status 0 (got $later_status)" test "$later_status" -eq 0
    local front=
    for _ in $(seq 40); do
        output_shot "$shot" && [ "$(client_pixel "$shot" 96 56)" != "$list1_background" ] && front=yes && break
        sleep 0.05
    done
    check "the later start brings the first window back to the front" test -n "$front"
    local before
    before=$(inode "$folder/Datos.txt")
    # The focus is back on "Salvar datos", where the keys left it: Eliminar, then a save.
    xdo key --delay 60 shift+Tab space Tab space
    wait_replaced "$folder/Datos.txt" "$before"
    printf '"alto","bajo","c"\r\n"sol","luna","c"\r\n' >"$work/wayland.expected"
    check "the first window has the keyboard focus after the later start" \
        same_bytes "$folder/Datos.txt" "$work/wayland.expected"
    check "the other window heard none of those keys" test ! -e "$other/Datos.txt"
    stop_pid "$other_pid"
}

# A later start given a startup notification id hands it to the running
# window, which sets it on itself, asks the window manager to activate it and
# ends the launch's feedback, since the later start maps no window.
x11_startup_id() {
    local folder=$work/startup-id id events=$work/startup-id.events listener
    id="pares-e2e-$$_TIME$(date +%s)"
    new_folder startup-id
    if ! start_program "$folder" "$work/startup-id.stderr"; then
        fail "the program shows its window on X11"
        stop_program
        return
    fi
    # What is sent to the root window, up to a mark set after the later start.
    stdbuf -oL xev -root -event property -event substructure >"$events" 2>&1 &
    listener=$!
    until_true 10 root_marked "$events" PARES_E2E_LISTENING || note "xev did not start listening on the root window"
    DESKTOP_STARTUP_ID=$id timeout 5 "$folder/pares" 2>>"$work/startup-id.stderr"
    check "a later start given a startup id ends with status 0 (got $?)" test $? -eq 0
    until_true 10 root_marked "$events" PARES_E2E_SENT || note "the mark after the later start did not reach xev"
    kill "$listener" 2>/dev/null
    wait "$listener" 2>/dev/null
    check "the running window carries the later start's startup id" \
        test "$(xprop -id "$window" _NET_STARTUP_ID 2>/dev/null)" = "_NET_STARTUP_ID(UTF8_STRING) = \"$id\""
    check "the running window asks the window manager to activate it" \
        sent_to_root "$events" "$window" _NET_ACTIVE_WINDOW
    check "the running window ends the launch's feedback with a startup notification message" \
        sent_to_root "$events" "$window" _NET_STARTUP_INFO_BEGIN
    stop_program
    check "the starts with a startup id reported nothing on stderr" test ! -s "$work/startup-id.stderr"
}

# root_marked EVENTS NAME: sets the root window's property NAME, and has xev's EVENTS show it.
root_marked() {
    xprop -root -f "$2" 8s -set "$2" 1 && grep -q "($2)" "$1"
}

# sent_to_root EVENTS WINDOW TYPE: xev's EVENTS hold a client message of TYPE about WINDOW.
sent_to_root() {
    grep -A1 "^ClientMessage event, .*, window $(printf '0x%x' "$2")," "$1" | grep -q "($3), format"
}
