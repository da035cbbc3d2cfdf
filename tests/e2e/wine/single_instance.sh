# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# One window per list: a second start in the same folder raises the first
# window and ends; another folder is another list; a window busy reading its
# list from a slow disk is waited for. Sourced by tests/e2e/wine/run.

wine_single_instance() {
    busy_window_waited_for wine
    local folder=$work/single other=$work/single-other expected=$work/single.expected
    new_folder single
    new_folder single-other
    printf '"casa","hogar","s"\r\n' >"$expected"
    cp -- "$expected" "$folder/Datos.txt"
    if ! start_wine_program "$folder" "$work/single.stderr"; then
        fail "the first start shows its window"
        stop_program
        return
    fi
    local first_pid=$program_pid first_window=$window
    later_start "$folder" "$work/single.later.stderr"
    check "a second start in the same folder ends with status 0 (got $later_status)" test "$later_status" -eq 0
    check "one window after the second start ($(visible_windows) shown)" test "$(visible_windows)" -eq 1
    check "the second start says nothing on stderr" test ! -s "$work/single.later.stderr"
    check "the first window still runs" running "$first_pid" "$program_file"

    if start_wine_program "$other" "$work/single.other.stderr"; then
        local other_pid=$program_pid
        check "a start in another folder opens a window of its own over the first ($(visible_windows) shown)" \
            test "$(visible_windows)" -eq 2
        later_start "$folder" "$work/single.later.stderr"
        check "a second start beside two windows ends with status 0 (got $later_status)" test "$later_status" -eq 0
        check "still two windows for two folders ($(visible_windows) shown)" test "$(visible_windows)" -eq 2
        check "the second start raises the first window above the other folder's" until_true 5 on_top "$first_window"
        stop_pid "$other_pid"
    else
        fail "a start in another folder opens a window of its own over the first"
        stop_program
    fi
    program_pid=$first_pid window=$first_window
    save_and_wait "$folder"
    check "the first window saves the list it loaded, unchanged by the later starts" same_bytes "$folder/Datos.txt" "$expected"
    stop_program
}

viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# After the window manager's minimise, which unmaps the window without wine
# calling it minimised, a second start shows it again, in front.
wine_second_start_after_minimise() {
    local folder=$work/minimised
    new_folder minimised
    three_records "$folder/Datos.txt"
    start_wine_program "$folder" "$work/minimised.stderr" "to be minimised" || return
    xdo windowminimize "$window"
    if ! until_true 5 not viewable "$window"; then
        fail "openbox minimises the window"
        stop_program
        return
    fi
    later_start "$folder" "$work/minimised.later.stderr"
    check "a second start after a minimise ends with status 0 (got $later_status)" test "$later_status" -eq 0
    check "the second start shows the minimised window again" until_true 5 viewable "$window"
    check "the window shown again has the keyboard" until_true 5 active "$window"
    stop_program
}
