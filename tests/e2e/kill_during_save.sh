# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# SIGKILL at moments spread over a save of 32,768 rows: the file is old or new, whole, and no temporary piles up.

readonly kills=120

# Sets release_to_rename_ms: from starting the button release to the new file, at most, over a few saves.
measure_save() {
    local folder=$1 old=$2
    release_to_rename_ms=0
    for _ in 1 2 3; do
        cp -- "$old" "$folder/Datos.txt"
        start_program "$folder" "$work/kills.stderr" || return 1
        press Command3 || return 1
        released_until_replaced "$folder/Datos.txt" 10 || return 1
        stop_program
        if [ "$replaced_ms" -gt "$release_to_rename_ms" ]; then
            release_to_rename_ms=$replaced_ms
        fi
    done
}

kill_during_save() {
    local folder=$work/kills old=$work/kills.old new=$work/kills.new
    new_folder kills
    # The first record unquoted: a save writes it quoted, so old and new differ.
    { printf 'palabra1,otra1,r\r\n'; numbered_records 2 32768; } >"$old"
    numbered_records 1 32768 >"$new"

    if ! measure_save "$folder" "$old"; then
        fail "a save of 32,768 rows replaces the data file"
        stop_program
        return
    fi
    # Half as long again as the slowest save, so that kills land before, during and after it.
    local spread_us=$(((3 * release_to_rename_ms / 2 + 5) * 1000))
    note "a save of 32,768 rows: the new file within ${release_to_rename_ms} ms of the release; kills spread over 0-$((spread_us / 1000)) ms"

    local attempt delay_us temporaries
    local kept_old=0 got_new=0 broken=0 no_window=0 most_temporaries=0 ended_early=0
    RANDOM=2024
    for attempt in $(seq "$kills"); do
        cp -- "$old" "$folder/Datos.txt"
        if ! start_program "$folder" "$work/kills.stderr"; then
            no_window=$((no_window + 1))
            stop_program
            continue
        fi
        delay_us=$(((RANDOM * 32768 + RANDOM) % spread_us))
        kill_during_release Command3 "$delay_us"
        [ "$stop_status" -eq 137 ] || ended_early=$((ended_early + 1))

        temporaries=$(leftover_temporaries "$folder")
        [ "$temporaries" -gt "$most_temporaries" ] && most_temporaries=$temporaries
        if cmp -s "$folder/Datos.txt" "$old"; then
            kept_old=$((kept_old + 1))
        elif cmp -s "$folder/Datos.txt" "$new"; then
            got_new=$((got_new + 1))
        else
            broken=$((broken + 1))
            note "kill $attempt, $delay_us us after the release began, left Datos.txt $(stat -c '%s bytes long' "$folder/Datos.txt" 2>/dev/null || echo missing)"
        fi
    done

    note "kills: $kept_old left the old file, $got_new the new one (on $(stat -f -c %T -- "$folder"))"
    check "after each of $kills kills Datos.txt is the old file or the new one, whole ($broken neither)" \
        test "$broken" -eq 0
    check "the program showed its window for each kill ($no_window did not)" test "$no_window" -eq 0
    check "the program was still running at each kill ($ended_early had ended)" test "$ended_early" -eq 0
    # The new file is named only just before the rename, and always by the one
    # name that the next save takes back.
    check "the kills leave at most one temporary file, never more ($most_temporaries at most)" test "$most_temporaries" -le 1
    cp -- "$old" "$folder/Datos.txt"
    if start_program "$folder" "$work/kills.stderr" && save_and_wait "$folder"; then
        check "after the kills, a save leaves no temporary file" test "$(leftover_temporaries "$folder")" -eq 0
    else
        fail "after the kills, a save replaces the data file"
    fi
    stop_program
    check "the kills landed both before and after the new file took the old one's place" \
        test "$kept_old" -gt 0 -a "$got_new" -gt 0
}

# SIGKILL at moments spread over a save that writes a group's list in place, as
# a member who cannot give a new file the list's owner saves it: the list is
# the old one or the new one, whole, or its old bytes are in the copy kept.
kill_during_write_in_place() {
    if ! can_make_users; then
        skip "a kill during a write in place: not root, or no useradd or setpriv"
        return
    fi
    local group=pdkill-$$ member=pdkillm-$$ folder=$work/inplace home=$work/home-inplace
    if ! { make_group "$group" && make_user "$member" "$group" "$home"; }; then
        fail "a kill during a write in place: a test user is made"
        remove_made_users
        return
    fi
    chmod 711 "$work"
    mkdir -m 700 "$home" "$work/runtime-$member" && chown "$member:$group" "$home" "$work/runtime-$member"
    new_folder inplace && chgrp "$group" "$folder" && chmod 2775 "$folder"
    local old=$work/inplace.old new=$work/inplace.new copies=$home/.local/state/pares
    { printf 'palabra1,otra1,r\r\n'; numbered_records 2 32768; } >"$old"
    numbered_records 1 32768 >"$new"
    cp -- "$old" "$folder/Datos.txt" && chgrp "$group" "$folder/Datos.txt" && chmod 664 "$folder/Datos.txt"
    local as_member=(setpriv --reuid="$member" --regid="$group" --init-groups --
        env HOME="$home" XDG_RUNTIME_DIR="$work/runtime-$member")

    # From the release to the new bytes over a few saves, the fastest: a round
    # whose release came before the window took input, on a loaded machine,
    # would stretch the spread past the save. cp writes the old bytes back
    # into the same file, as the list is shared.
    local start now fastest_ms=
    for _ in 1 2 3; do
        cp -- "$old" "$folder/Datos.txt"
        if ! start_program "$folder" "$work/inplace.stderr" "${as_member[@]}"; then
            fail "a kill during a write in place: the program shows its window"
            stop_program
            remove_made_users
            return
        fi
        press Command3
        start=$(date +%s%N)
        xdo mouseup 1
        now=$start
        until cmp -s "$folder/Datos.txt" "$new" || [ $((now - start)) -ge 10000000000 ]; do
            now=$(date +%s%N)
        done
        stop_program
        if cmp -s "$folder/Datos.txt" "$new" && { [ -z "$fastest_ms" ] || [ $(((now - start) / 1000000)) -lt "$fastest_ms" ]; }; then
            fastest_ms=$(((now - start) / 1000000))
        fi
    done
    if [ -z "$fastest_ms" ]; then
        fail "a kill during a write in place: a save writes the list in place within 10 s"
        remove_made_users
        return
    fi
    local spread_us=$(((3 * fastest_ms / 2 + 5) * 1000))
    note "a write in place of 32,768 rows: the new bytes within ${fastest_ms} ms of the release"

    local attempt delay_us kept_old=0 got_new=0 in_copy=0 broken=0 copy_cut=0 copy
    RANDOM=2025
    for attempt in $(seq 40); do
        cp -- "$old" "$folder/Datos.txt"
        rm -f -- "$copies"/*
        start_program "$folder" "$work/inplace.stderr" "${as_member[@]}" || continue
        delay_us=$(((RANDOM * 32768 + RANDOM) % spread_us))
        kill_during_release Command3 "$delay_us"
        # A copy under its name, whatever the list holds, is the old list whole.
        for copy in "$copies"/*; do
            [ -f "$copy" ] && [ "${copy%.part}" = "$copy" ] && ! cmp -s "$copy" "$old" && copy_cut=$((copy_cut + 1))
        done
        if cmp -s "$folder/Datos.txt" "$old"; then
            kept_old=$((kept_old + 1))
        elif cmp -s "$folder/Datos.txt" "$new"; then
            got_new=$((got_new + 1))
        elif [ "$(find "$copies" -type f | wc -l)" -eq 1 ] && cmp -s "$copies"/* "$old"; then
            in_copy=$((in_copy + 1))
        else
            broken=$((broken + 1))
            note "kill $attempt, $delay_us us after the release began, left Datos.txt neither old nor new, and no copy of the old"
        fi
    done
    note "kills during a write in place: $kept_old left the old list, $got_new the new one, $in_copy a list in the making with the old bytes kept"
    check "after each kill during a write in place the list is old or new, or its old bytes are kept ($broken neither)" \
        test "$broken" -eq 0
    check "the kills landed both before and after the write in place" test "$kept_old" -gt 0 -a "$got_new" -gt 0
    check "a copy kept under its name always holds the whole old list ($copy_cut did not)" test "$copy_cut" -eq 0

    # What a kill in the middle of the write leaves: the next start names the
    # copy and no save touches the list.
    local copy
    copy=$copies/$(stat -c '%d-%i' -- "$folder")-Datos.txt
    cp -- "$old" "$folder/Datos.txt"
    setpriv --reuid="$member" --regid="$group" --init-groups -- sh -c "mkdir -p -m 700 '$copies' && cp '$new' '$copy'"
    if start_program "$folder" "$work/inplace.stderr" "${as_member[@]}"; then
        check "a copy kept by a write in place: the start names it on standard error" grep -qF -- "$copy" "$work/inplace.stderr"
        type_into Text1 cinco && type_into Text2 seis && click Command1 && click Command3
        sleep 0.5
        check "a copy kept by a write in place: a save is refused, the asterisk stays" test "$(title)" = 'Pares de palabras*'
        check "a copy kept by a write in place: the list is untouched" same_bytes "$folder/Datos.txt" "$old"
    else
        fail "a copy kept by a write in place: the program shows its window"
    fi
    stop_program
    chmod 700 "$work"
    remove_made_users
}
