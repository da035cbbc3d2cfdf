# A list on a file system that refuses to change a file's mode, where wine can
# give a new file no DACL (tests/e2e/wine/fixed_modes_fs.py): the save writes
# Datos.txt in place, the same file with the pair added, and keeps no copy of
# its old bytes once the new ones are on the disk. Needs root, /dev/fuse and
# python3-fusepy. Sourced by tests/e2e/wine/run.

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
        check "a save in place keeps no copy of the old bytes once it ended" no_kept_copies
    fi
    unmount_in_place_folder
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
