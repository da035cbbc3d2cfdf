# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# One window per list: a second start in a folder shows the first window and ends.
# A signal ends the program as its close box does. Names another user plants in
# the shared temporary folder neither hang nor misdirect a start.

# later_start FOLDER STDERR_FILE [SECONDS]: runs FOLDER/pares to its end, 5 s
# (or SECONDS) at most; sets later_status and later_ms.
later_start() {
    local start
    start=$(date +%s%N)
    timeout "${3:-5}" "$1/pares" 2>"$2"
    later_status=$?
    later_ms=$((($(date +%s%N) - start) / 1000000))
}

# instance_socket FOLDER [RUNTIME_FOLDER]: the socket of FOLDER's list in the
# runtime folder ($XDG_RUNTIME_DIR unless given), named for the folder's device
# and inode.
instance_socket() {
    local hash
    hash=$(stat -L -c '%d:%i' -- "$1" | tr -d '\n' | sha256sum | cut -c1-32)
    echo "${2:-$XDG_RUNTIME_DIR}/pares-$hash"
}

single_instance() {
    # shellcheck disable=SC2119  # the program runs without a launcher here
    busy_window_waited_for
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

    # Renamed while its window is open, the folder still holds that window's list.
    mv -- "$folder" "$work/single-renamed"
    later_start "$work/single-renamed" "$work/single.later.stderr"
    check "a start from the folder's new name finds the window and ends (status $later_status)" \
        test "$later_status" -eq 0
    mv -- "$work/single-renamed" "$folder"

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
        check "two starts at once leave one window ($(visible_windows) shown)" until_true 5 windows_shown 1
    else
        fail "of two starts at once, one ends within 3 s"
        stop_pid "$one"
        program_pid=$two
    fi
    stop_program
    check "the starts reported no failure on stderr" \
        not grep -q '^pares:' "$work/single.stderr" "$work/single.other.stderr"
}

# signal_ends SIGNAL: after a change that was not saved, SIGNAL ends the program
# as the close box does.
signal_ends() {
    local folder=$work/signalled expected=$work/signalled.expected before socket
    socket=$(instance_socket "$folder")
    cp -- "$expected" "$folder/Datos.txt"
    # A script's background job ignores SIGINT; the program is started as from a terminal.
    if ! start_program "$folder" "$work/signalled.stderr" env --default-signal=INT; then
        fail "SIG$1: the program shows its window"
        stop_program
        return
    fi
    before=$(inode "$folder/Datos.txt")
    type_into Text1 uno
    type_into Text2 dos
    click Command1
    if ! wait_title 'Pares de palabras*'; then
        fail "SIG$1: a pair is added first"
        stop_program
        return
    fi
    check "the program listens at $socket" test -S "$socket"
    kill -s "$1" "$program_pid"
    if ended_within 3; then
        check "SIG$1 ends the program with status 0, as the close box does (got $exit_status)" test "$exit_status" -eq 0
    else
        fail "SIG$1 ends the program within 3 s"
        stop_program
    fi
    check "SIG$1: the pair added is not saved" unchanged "$folder/Datos.txt" "$before" "$expected"
    check "SIG$1: the socket is gone" not test -e "$socket"
    check "SIG$1: the window lock's empty file stays, for the next start to lock" test -f "$socket.lock" -a ! -s "$socket.lock"
}

signals() {
    new_folder signalled
    printf '"casa","hogar","s"\r\n' >"$work/signalled.expected"
    for signal in TERM HUP INT; do
        signal_ends "$signal"
    done
    check "the signalled starts reported nothing on stderr" not test -s "$work/signalled.stderr"
}

# as_user NAME: sets the array as_user to a launcher that runs a command with
# the ids of NAME, as a login without a session has them (no XDG_RUNTIME_DIR),
# and the folder $shared_tmp as its temporary folder.
as_user() {
    as_user=(setpriv --reuid="$1" --regid="$1" --init-groups
        env -u XDG_RUNTIME_DIR HOME="$work/home-$1" TMPDIR="$shared_tmp")
}

# plant KIND NAME...: another user makes KIND (fifo, sparse, folder) at each NAME in the shared folder.
plant() {
    local kind=$1 name
    shift
    as_user "$planter"
    for name in "$@"; do
        case $kind in
        fifo) "${as_user[@]}" mkfifo -- "$shared_tmp/$name" ;;
        sparse) "${as_user[@]}" truncate -s 8G -- "$shared_tmp/$name" ;;
        folder) "${as_user[@]}" mkdir -m 777 -- "$shared_tmp/$name" ;;
        esac
    done
}

# kind_and_owner PATH: what stands there, and whose it is.
kind_and_owner() {
    stat -c '%F %U' -- "$1" 2>/dev/null
}

# planted_row DESCRIPTION KIND: what another user plants at every name a start of
# list A took in the shared folder before the machinery moved to the home plays
# no part: it is left as it was, A's window opens, and a second start of A
# shows it rather than opening another.
planted_row() {
    local description=$1 kind=$2 hash names before after first_pid machinery
    shared_tmp=$work/shared-$kind
    mkdir -m 1777 "$shared_tmp"
    hash=$(basename "$(instance_socket "$work/list-a")")
    hash=${hash#pares-}
    names=("pares-$owner_id" "pares-$owner_id-$hash" "pares-$owner_id-$hash.lock")
    plant "$kind" "${names[@]}"
    before=$(for name in "${names[@]}"; do kind_and_owner "$shared_tmp/$name"; done)
    as_user "$list_owner"
    if start_program "$work/list-a" "$work/planted.stderr" "${as_user[@]}"; then
        pass "$description: the start opens its window"
        check "$description: the start has its one-window folder" not grep -q "second window" "$work/planted.stderr"
        first_pid=$program_pid
        machinery=$work/home-$list_owner/.cache/pares
        check "$description: the machinery is in the user's own cache folder, 0700" \
            test "$(stat -c '%a %U' -- "$machinery" 2>/dev/null)" = "700 $list_owner"
        check "$description: its names carry the machine" \
            test -n "$(find "$machinery" -maxdepth 1 -type s -name "$(cat /etc/machine-id)-pares-*")"
        if start_program "$work/list-a" "$work/planted.later.stderr" "${as_user[@]}"; then
            fail "$description: a second start of the list opens no second window"
            stop_program
        else
            pass "$description: a second start of the list opens no second window"
        fi
        program_pid=$first_pid
    else
        fail "$description: the start opens its window within 10 s"
    fi
    stop_program
    after=$(for name in "${names[@]}"; do kind_and_owner "$shared_tmp/$name"; done)
    check "$description: what was planted is left as it was" test "$before" = "$after"
}

# Without a runtime folder (su, sudo, ssh, cron) the one-window machinery lives
# in the user's home, never in the shared temporary folder, where another user
# may plant names first.
planted_names() {
    if ! can_make_users; then
        skip "names planted by another user: not root, or no useradd or setpriv"
        return
    fi
    list_owner=ps-owner-$$ planter=ps-planter-$$
    if ! make_user "$list_owner" || ! make_user "$planter"; then
        fail "two users of this run are made"
        return
    fi
    owner_id=$(id -u "$list_owner")
    chmod 711 "$work"
    new_folder list-a
    mkdir "$work/home-$list_owner" "$work/home-$planter"
    chown "$list_owner:" "$work/list-a" "$work/home-$list_owner"
    chown "$planter:" "$work/home-$planter"
    printf '"casa","hogar","s"\r\n' >"$work/list-a/Datos.txt"

    planted_row "FIFOs at every name" fifo
    planted_row "8 GB sparse files at every name" sparse
    planted_row "another user's folders at every name" folder
    chmod 700 "$work"
}