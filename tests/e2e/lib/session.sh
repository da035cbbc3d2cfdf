# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# A display of our own, the program on it, and input at the window's fixed place.
# Sourced by tests/e2e/run, which calls end_session on exit.

# Without a window manager the window stands where the program puts it.
readonly client_x=167 client_y=98

# The program's file in its folder, which is also its process's name; the
# Windows build's run sets pares.exe before sourcing this.
program_file=${program_file:-pares}

# Centres of the controls, in client coordinates.
declare -A -r centre=(
    [Text1]="96 284" [Text2]="280 284"
    [Command5]="428 284" [Command6]="452 284"
    [Command1]="60 332" [Command3]="148 332"
    [Command2]="60 364" [Command4]="148 364"
    [Command7]="428 364"
)

xvfb_pid=
program_pid=

xdo() {
    timeout 10 xdotool "$@"
}

start_display() {
    local n
    for n in $(seq 60 160); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        # Without -noreset the server resets whenever its last client leaves, as
        # after each kill, and turns away whoever connects meanwhile.
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 100); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            timeout 2 xdotool getdisplaygeometry >/dev/null 2>&1 && { spanish_letters_on_keys; return 0; }
            sleep 0.05
        done
        # Another server took the number first, or this one would not start.
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
    done
    return 1
}

# The letters beyond the keymap of Xvfb that the cases type, on two of its
# free keys. Otherwise xdotool maps a key for each of them as it types, and a
# program that has not read the key by the next mapping reads another letter.
spanish_letters_on_keys() {
    timeout 10 xmodmap -e 'keycode 93 = ntilde Ntilde' -e 'keycode 97 = uacute Uacute'
}

# Every program started is ended before the next one starts, so only the last can be left.
end_session() {
    if [ -n "$program_pid" ] && running "$program_pid" "$program_file"; then
        stop_program
    fi
    if [ -n "$xvfb_pid" ] && running "$xvfb_pid" Xvfb; then
        kill "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null
    fi
}

# running PID [NAME]: alive, not yet a zombie, and if NAME is given, so named.
running() {
    local name state
    { read -r _ name state _ <"/proc/$1/stat"; } 2>/dev/null || return 1
    [ "$state" != Z ] && { [ -z "${2:-}" ] || [ "$name" = "($2)" ]; }
}

# start_program FOLDER STDERR_FILE [LAUNCHER...]: starts the program in FOLDER, through
# LAUNCHER if given (one that execs it, such as prlimit or wine), with the arguments in the
# array program_arguments, and waits for its window.
# Sets program_pid and window; fails if no window shows within 10 s.
program_arguments=()
start_program() {
    "${@:3}" "$1/$program_file" "${program_arguments[@]}" 2>"$2" &
    program_pid=$!
    window=
    for _ in $(seq 500); do
        window=$(xdo search --all --onlyvisible --pid "$program_pid" --name '^Pares de palabras' 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        running "$program_pid" || break
        sleep 0.02
    done
    note "no window; the program's stderr ends with: $(tail -n 3 "$2" | tr '\n' ' ')"
    return 1
}

# stop_program: ends the program at once and reaps it; sets stop_status (137 when the kill ended it).
# shellcheck disable=SC2034  # stop_status is for the cases that ask how the program ended
stop_program() {
    [ -n "$program_pid" ] || return 0
    kill -KILL "$program_pid" 2>/dev/null
    stop_status=0
    wait "$program_pid" 2>/dev/null || stop_status=$?
    program_pid=
}

# kill_during_release CONTROL DELAY_US: presses CONTROL and kills the program
# DELAY_US microseconds after the button's release began, as stop_program does.
kill_during_release() {
    local release_pid
    press "$1"
    xdo mouseup 1 &
    release_pid=$!
    sleep "$(printf '%d.%06d' $(($2 / 1000000)) $(($2 % 1000000)))"
    stop_program
    wait "$release_pid"
}

# ended_within SECONDS: the program has ended by itself; reaps it and sets exit_status.
ended_within() {
    for _ in $(seq $(($1 * 20))); do
        if ! running "$program_pid"; then
            exit_status=0
            wait "$program_pid" 2>/dev/null || exit_status=$?
            program_pid=
            return 0
        fi
        sleep 0.05
    done
    return 1
}

point_at() {
    xdo mousemove $((client_x + $1)) $((client_y + $2))
}

click_at() {
    point_at "$1" "$2" && xdo click 1
}

click() {
    # shellcheck disable=SC2086  # the centre is two numbers
    click_at ${centre[$1]}
}

# press CONTROL: the button goes down over CONTROL; the click happens on the release.
press() {
    # shellcheck disable=SC2086
    point_at ${centre[$1]} && xdo mousedown 1
}

# type_into CONTROL TEXT, as a person types it. Every letter is on a key
# (spanish_letters_on_keys), and the program reads its keys, and the clicks
# after them, in the order they were sent.
type_into() {
    click "$1" && xdo type --delay 120 -- "$2"
}

title() {
    xdo getwindowname "$window"
}

# wait_title TEXT: bounded wait for the title, which follows unsaved changes.
wait_title() {
    for _ in $(seq 200); do
        [ "$(title)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

inode() {
    stat -c %i -- "$1" 2>/dev/null
}

# released_until_replaced FILE SECONDS: releases the pressed button and polls,
# without pauses for a close figure, until another file stands at FILE; sets
# replaced_ms, from the release to then. Fails after SECONDS.
released_until_replaced() {
    local before start now
    before=$(inode "$1")
    start=$(date +%s%N)
    xdo mouseup 1
    now=$start
    while [ "$(inode "$1")" = "$before" ]; do
        now=$(date +%s%N)
        [ $((now - start)) -lt $(($2 * 1000000000)) ] || return 1
    done
    now=$(date +%s%N)
    replaced_ms=$(((now - start) / 1000000))
}

# wait_replaced FILE OLD_INODE: bounded wait for a save's rename.
wait_replaced() {
    for _ in $(seq 500); do
        [ "$(inode "$1")" != "$2" ] && return 0
        sleep 0.02
    done
    return 1
}

# save_and_wait FOLDER: clicks "Salvar datos" and waits for the new Datos.txt.
save_and_wait() {
    local before
    before=$(inode "$1/Datos.txt")
    click Command3 && wait_replaced "$1/Datos.txt" "$before"
}

# pixel IMAGE X Y: the colour there as #RRGGBB.
pixel() {
    timeout 30 convert "$1" +repage -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 2p | grep -o '#[0-9A-F]\{6\}'
}

# column IMAGE X Y HEIGHT: the colours of a column of pixels, one a line.
column() {
    timeout 30 convert "$1" +repage -crop "1x$4+$2+$3" -depth 8 txt:- | sed -n '2,$p' | grep -o '#[0-9A-F]\{6\}'
}

grey() {
    [ "${1:1:2}" = "${1:3:2}" ] && [ "${1:3:2}" = "${1:5:2}" ]
}

# new_folder NAME: a folder holding a copy of the program.
new_folder() {
    mkdir -p "$work/$1" && cp -- "$build/$program_file" "$work/$1/"
}

# until_true SECONDS COMMAND...: bounded wait for COMMAND to succeed, however long each try takes.
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

visible_windows() {
    xdo search --all --onlyvisible --name '^Pares de palabras' 2>/dev/null | wc -l
}

# windows_shown COUNT: that many windows of the program show now.
windows_shown() {
    [ "$(visible_windows)" -eq "$1" ]
}

# busy_window_waited_for [LAUNCHER...]: a window reading its list from a slow
# disk answers no one until it shows; a second start meanwhile waits for it,
# says so, and opens no window. LAUNCHER (wine) runs the program, when given.
# shellcheck disable=SC2120  # the wine run gives its launcher
busy_window_waited_for() {
    local data=$work/busy.data first_pid later_status
    printf '"casa","hogar","s"\r\n' >"$data"
    # Each read of the list, the last one that finds its end included, waits 2.5 s.
    if ! mount_slow_folder busy "$data" stall 0 2.5; then
        skip "a second start beside a busy window: no FUSE or python3-fusepy"
        return
    fi
    "$@" "$work/busy/$program_file" 2>"$work/busy.first.stderr" &
    first_pid=$!
    until_true 20 grep -q 'reading Datos.txt' "$work/busy.reads"
    timeout 30 "$@" "$work/busy/$program_file" 2>"$work/busy.later.stderr"
    later_status=$?
    check "a second start beside a busy window ends with status 0 (got $later_status)" test "$later_status" -eq 0
    check "a second start beside a busy window says that it waits" grep -q "^pares: waiting for the window" "$work/busy.later.stderr"
    check "one window after a second start beside a busy one ($(visible_windows) shown)" until_true 10 windows_shown 1
    sleep 0.5
    check "still one window a moment later ($(visible_windows) shown)" windows_shown 1
    stop_pid "$first_pid"
    unmount_slow_folder
}

# on_top WINDOW: no other window of the program stands above it.
on_top() {
    local topmost
    # Top first, and a window manager's frames with the windows they hold.
    topmost=$(xwininfo -root -tree | awk '/"Pares de palabras/ { print $1; exit }')
    [ $((topmost)) -eq "$1" ]
}

# stop_pid PID: ends one program started beside the current one.
stop_pid() {
    local current=$program_pid
    program_pid=$1
    stop_program
    program_pid=$current
}

# row_y N: the client y of the middle of list row N, as row_top and
# row_height measure the rows.
row_y() {
    echo $((row_top + row_height * $1 + row_height / 2))
}

# unchanged FILE INODE EXPECTED: neither replaced nor written.
unchanged() {
    [ "$(inode "$1")" = "$2" ] && same_bytes "$1" "$3"
}

leftover_temporaries() {
    find "$1" -maxdepth 1 -name '.Datos.txt.*' | wc -l
}
