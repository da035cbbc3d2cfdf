# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The wine session: a window manager on the display, and one wine prefix whose
# server stays up between the starts. Sourced by tests/e2e/wine/run, which
# calls end_wine_session on exit.

openbox_pid=

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

start_wine_session() {
    local tool
    for tool in wine wineserver wineboot openbox xclip xwininfo xprop; do
        command -v "$tool" >/dev/null || { note "missing: $tool"; return 1; }
    done
    # Nothing of the run outside its folders: no menu entries or file
    # associations for the user, no Mono or Gecko asked for, no settings of
    # the window manager's but its own.
    export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
    export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    until_true 10 window_manager_running || return 1
    if [ -z "${WINEPREFIX:-}" ]; then
        export WINEPREFIX=$work/wine
        wineboot --init >/dev/null 2>&1 || return 1
    fi
    # Each start then finds the server up, as a desktop's would be; one that
    # runs already serves as well.
    wineserver -p 2>/dev/null || true
}

# The prefix's server and whatever still runs in it end with the run.
end_wine_session() {
    end_wineserver
    if [ -n "$openbox_pid" ] && running "$openbox_pid" openbox; then
        kill "$openbox_pid"
        wait "$openbox_pid" 2>/dev/null
    fi
}

# start_wine_program FOLDER STDERR_FILE WHAT: start_program through wine, then
# a bounded wait until the window has the keyboard, which wine gives it a
# moment after the window shows; keys sent before would be lost. A start that
# shows no window fails "pares.exe shows its window WHAT".
start_wine_program() {
    if ! start_program "$1" "$2" wine; then
        fail "pares.exe shows its window $3"
        stop_program
        return 1
    fi
    until_true 5 active "$window"
    sleep 0.3
}

active() {
    [ "$(xdo getactivewindow 2>/dev/null)" = "$1" ]
}

# key KEY...: key presses to the focused control, each read before the next.
key() {
    xdo key --delay 80 "$@" && sleep 0.3
}

clipboard_holds() {
    cmp -s <(xclip -o -selection clipboard -target UTF8_STRING 2>/dev/null) "$1"
}

# paste_into CONTROL TEXT: TEXT on the clipboard, then Ctrl+V in CONTROL.
paste_into() {
    printf '%s' "$2" >"$work/clipboard"
    xclip -quiet -selection clipboard -target UTF8_STRING -i "$work/clipboard" >/dev/null 2>&1 &
    local clipboard_pid=$!
    # Until xclip holds the clipboard, and wine has taken in the change, a
    # paste would read what the clipboard held before.
    until_true 5 clipboard_holds "$work/clipboard"
    sleep 1
    click "$1" && key ctrl+v
    kill "$clipboard_pid" 2>/dev/null
    wait "$clipboard_pid" 2>/dev/null
}

# client_geometry: the window's client area as X, Y, WIDTH, HEIGHT on the screen.
client_geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}

# screenshot NAME: the whole display as $work/NAME.png, the pointer away from the controls.
screenshot() {
    xdo mousemove 5 5
    sleep 0.5
    timeout 30 import -window root "$work/$1.png"
}

# client_pixel NAME X Y: the colour at client X, Y of screenshot NAME.
client_pixel() {
    pixel "$work/$1.png" $((client_x + $2)) $((client_y + $3))
}

# picture_pixel X Y: the background picture's colour at X, Y.
picture_pixel() {
    pixel "$resources/background.gif[0]" "$1" "$2"
}

# later_start FOLDER STDERR_FILE: runs the program in FOLDER to its end, 10 s at
# most; sets later_status.
later_start() {
    timeout 10 wine "$1/$program_file" 2>"$2"
    later_status=$?
}
