# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# A list on a file system that refuses to change a file's mode, where wine can
# give a new file no DACL (tests/e2e/wine/fixed_modes_fs.py): the save writes
# Datos.txt in place, the same file with the pair added, and keeps no copy of
# its old bytes once the new ones are on the disk; a kill during such a save
# leaves the old list or the new one, or the old one whole in the kept copy.
# Needs root, /dev/fuse and python3-fusepy. Sourced by tests/e2e/wine/run,
# after kill_during_save.sh.

wine_save_in_place() {
    local store=$work/in-place-store folder=$work/in-place expected=$work/in-place.expected before
    if [ "$(id -u)" -ne 0 ] || [ ! -c /dev/fuse ] || ! /usr/bin/python3 -c 'import fusepy' 2>/dev/null; then
        skip "a save in place: not root, or no /dev/fuse or python3-fusepy"
        return
    fi
    mkdir -p "$store" "$folder"
    /usr/bin/python3 "$here/fixed_modes_fs.py" "$store" "$folder" 2>"$work/in-place-fuse.stderr" &
    if ! until_true 10 mountpoint -q "$folder"; then
        skip "a save in place: the file system did not mount ($(tail -n 1 "$work/in-place-fuse.stderr"))"
        return
    fi
    cp -- "$build/$program_file" "$folder/"
    three_records "$folder/Datos.txt"
    before=$(inode "$folder/Datos.txt")
    if start_wine_program "$folder" "$work/in-place.stderr" "on a file system that keeps no DACL"; then
        type_into Text1 sol
        type_into Text2 luna
        click Command1
        wait_title 'Pares de palabras*'
        click Command3
        check "a save in place clears the asterisk" wait_title 'Pares de palabras'
        stop_program
        three_records "$expected"
        printf '"sol","luna","r"\r\n' >>"$expected"
        check "a save in place writes the rows and the one added into the same file" \
            unchanged "$folder/Datos.txt" "$before" "$expected"
        check "a save in place leaves no temporary" test "$(leftover_temporaries "$folder")" -eq 0
        check "a save in place keeps no copy of the old bytes once it ended" test -z "$(kept_copies)"
        wine_kills_in_place "$folder"
    fi
    unmount_in_place_folder
}

# The copies of old bytes kept in the prefix's %LOCALAPPDATA%\pares, not
# one cut short by a kill while it was made, which has a name of its own.
kept_copies() {
    find "$WINEPREFIX"/drive_c/users/*/AppData/Local/pares -mindepth 1 ! -name '*.partial' 2>/dev/null
}

# wine_kills_in_place FOLDER: kills spread evenly from the button's release to
# a third longer than a save in place of a larger list takes.
wine_kills_in_place() {
    local folder=$1 old=$work/in-place.old new=$work/in-place.new start save_ms attempt delay_us copy
    local whole=0 in_copy=0 lost=0
    long_records 1 2000 >"$new"
    # The first record unquoted: a save writes it quoted, so old and new differ.
    { sed -n '1s/"//gp' "$new"; sed 1d "$new"; } >"$old"
    cp -- "$old" "$folder/Datos.txt"
    start_wine_program "$folder" "$work/in-place-kills.stderr" "for a timed save in place" || return
    press Command3
    start=$(date +%s%N)
    xdo mouseup 1
    if ! until_true 30 cmp -s "$folder/Datos.txt" "$new"; then
        fail "a save in place of a $(($(stat -c %s "$old") / 1000)) kB list writes it"
        stop_program
        return
    fi
    save_ms=$((($(date +%s%N) - start) / 1000000))
    stop_program
    note "a save in place of $(($(stat -c %s "$old") / 1000)) kB: the new bytes within $save_ms ms of the release"
    for attempt in $(seq 8); do
        cp -- "$old" "$folder/Datos.txt"
        start_wine_program "$folder" "$work/in-place-kills.stderr" "for kill $attempt in place" || return
        delay_us=$((attempt * save_ms * 1000 / 6))
        kill_during_release Command3 "$delay_us"
        copy=$(kept_copies)
        if [ -n "$copy" ] && cmp -s "$copy" "$old"; then
            in_copy=$((in_copy + 1))
        elif [ -z "$copy" ] && { cmp -s "$folder/Datos.txt" "$old" || cmp -s "$folder/Datos.txt" "$new"; }; then
            whole=$((whole + 1))
        else
            lost=$((lost + 1))
            note "kill $attempt, $delay_us us after the release, left Datos.txt $(stat -c '%s bytes long' "$folder/Datos.txt") and ${copy:-no copy}"
        fi
        find "$WINEPREFIX"/drive_c/users/*/AppData/Local/pares -mindepth 1 -delete 2>/dev/null
    done
    note "kills of a save in place: $whole left Datos.txt whole, $in_copy the old list in the kept copy"
    check "after each of 8 kills of a save in place, Datos.txt is the old list or the new one, or the kept copy is the old one ($lost neither)" \
        test "$lost" -eq 0
}

# Also at the run's end, so that a run cut short leaves no mount behind.
unmount_in_place_folder() {
    if mountpoint -q "$work/in-place"; then
        fusermount -u "$work/in-place"
    fi
}

no_kept_copies() {
    local copies
    for copies in "$WINEPREFIX"/drive_c/users/*/AppData/Local/pares; do
        [ -z "$(ls -A -- "$copies" 2>/dev/null)" ] || return 1
    done
}
