# One window per list: a second start in a folder shows the first window and ends.

# later_start FOLDER STDERR_FILE: runs FOLDER/pares to its end, 5 s at most;
# sets later_status and later_ms.
later_start() {
    local start
    start=$(date +%s%N)
    timeout 5 "$1/pares" 2>"$2"
    later_status=$?
    later_ms=$((($(date +%s%N) - start) / 1000000))
}

visible_windows() {
    xdo search --all --onlyvisible --name '^Pares de palabras' 2>/dev/null | wc -l
}

# wait_windows COUNT: bounded wait for that many windows of the program.
wait_windows() {
    for _ in $(seq 100); do
        [ "$(visible_windows)" -eq "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# on_top WINDOW: no other window of the program stands above it.
on_top() {
    local topmost
    # The root's children, top first.
    topmost=$(xwininfo -root -children | awk '/"Pares de palabras/ { print $1; exit }')
    [ $((topmost)) -eq "$1" ]
}

# stop_pid PID: ends one program started beside the current one.
stop_pid() {
    local current=$program_pid
    program_pid=$1
    stop_program
    program_pid=$current
}

single_instance() {
    local folder=$work/single other=$work/single-other expected=$work/single.expected before
    new_folder single
    new_folder single-other
    printf '"casa","hogar","s"\r\n"sol","luna","c"\r\n' >"$expected"
    cp -- "$expected" "$folder/Datos.txt"
    printf '"perro","gato","r"\r\n' >"$other/Datos.txt"

    if ! start_program "$folder" "$work/single.stderr"; then
        fail "the first start shows its window"
        stop_program
        return
    fi
    local first_pid=$program_pid first_window=$window
    before=$(inode "$folder/Datos.txt")

    later_start "$folder" "$work/single.later.stderr"
    check "a second start in the same folder ends with status 0 (got $later_status)" test "$later_status" -eq 0
    check "a second start ends within a second (took $later_ms ms)" test "$later_ms" -lt 1000
    check "one window after the second start ($(visible_windows) shown)" test "$(visible_windows)" -eq 1
    check "the second start says nothing on stderr" test ! -s "$work/single.later.stderr"
    check "the second start leaves Datos.txt as it was" unchanged "$folder/Datos.txt" "$before" "$expected"
    check "the first window still runs" running "$first_pid" pares
    check "the first window's title shows no change" wait_title 'Pares de palabras'

    # Another folder is another list: its window opens over the first one.
    # Whether the first also gets the focus is the window manager's choice; with
    # none, the X server refuses a focus request older than the last focus change.
    if start_program "$other" "$work/single.other.stderr"; then
        pass "a start in another folder shows a window of its own beside the first"
        local other_pid=$program_pid
        check "two windows for two folders ($(visible_windows) shown)" test "$(visible_windows)" -eq 2
        later_start "$folder" "$work/single.later.stderr"
        check "a second start beside two windows ends with status 0 (got $later_status)" test "$later_status" -eq 0
        check "still two windows for two folders ($(visible_windows) shown)" test "$(visible_windows)" -eq 2
        check "the second start raises the first window above the other folder's" on_top "$first_window"
        stop_pid "$other_pid"
    else
        fail "a start in another folder shows a window of its own beside the first"
        stop_pid "$program_pid"
    fi

    # What the first window shows is the list it loaded: saved, it gives the same bytes.
    program_pid=$first_pid window=$first_window
    save_and_wait "$folder"
    check "the first window saves the list it loaded, unchanged by the later starts" \
        same_bytes "$folder/Datos.txt" "$expected"

    stop_program
    check "a killed instance leaves its socket behind" \
        test -n "$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'pares-*')"
    if start_program "$folder" "$work/single.stderr"; then
        pass "a start after the first was killed shows its window"
        check "one window after the start that followed a kill ($(visible_windows) shown)" test "$(visible_windows)" -eq 1
        later_start "$folder" "$work/single.later.stderr"
        check "the instance that followed a kill answers the next start (status $later_status)" \
            test "$later_status" -eq 0
    else
        fail "a start after the first was killed shows its window"
    fi
    stop_program

    # Two starts at once take turns: one listens, and the other finds it.
    "$folder/pares" 2>>"$work/single.stderr" &
    local one=$!
    "$folder/pares" 2>>"$work/single.stderr" &
    local two=$! ended= racing_status=
    for _ in $(seq 60); do
        if ! running "$one"; then ended=$one program_pid=$two; break; fi
        if ! running "$two"; then ended=$two program_pid=$one; break; fi
        sleep 0.05
    done
    if [ -n "$ended" ]; then
        wait "$ended"
        racing_status=$?
        check "of two starts at once, one ends with status 0 (got $racing_status)" test "$racing_status" -eq 0
        check "two starts at once leave one window ($(visible_windows) shown)" wait_windows 1
    else
        fail "of two starts at once, one ends within 3 s"
        stop_pid "$one"
        program_pid=$two
    fi
    stop_program
    check "the starts reported no failure on stderr" \
        not grep -q '^pares:' "$work/single.stderr" "$work/single.other.stderr"
}
