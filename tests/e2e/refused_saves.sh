# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# A save the file system refuses: the data file stays, and the program goes on.

# Larger than the program's 64 KiB write buffer, so that a full disk stops a write, not only the flush.
readonly refused_rows=3000

# refused_save NAME FOLDER BLOCK UNBLOCK: BLOCK makes the folder refuse a save and UNBLOCK undoes it.
refused_save() {
    local name=$1 folder=$2 block=$3 unblock=$4
    local old=$work/$name.old new=$work/$name.new before
    # The unquoted first record is written quoted by any save that gets through.
    { printf 'palabra1,otra1,r\r\n'; numbered_records 2 "$refused_rows"; } >"$old"
    { numbered_records 1 "$refused_rows"; printf '"cinco","seis","r"\r\n'; } >"$new"
    cp -- "$old" "$folder/Datos.txt"
    "$block"
    before=$(inode "$folder/Datos.txt")
    if ! start_program "$folder" "$work/$name.stderr"; then
        fail "$name: the program shows its window"
        stop_program
        "$unblock"
        return
    fi

    click Command3
    # Added after the click, so a changed title shows the click was handled.
    type_into Text1 cinco
    type_into Text2 seis
    click Command1
    check "$name: the program goes on after the refused save" wait_title 'Pares de palabras*'
    check "$name: the data file is untouched" unchanged "$folder/Datos.txt" "$before" "$old"
    check "$name: no temporary file is left" test "$(leftover_temporaries "$folder")" -eq 0

    "$unblock"
    if save_and_wait "$folder"; then
        check "$name: once allowed, a save writes every row" same_bytes "$folder/Datos.txt" "$new"
    else
        fail "$name: once allowed, a save replaces the data file"
    fi
    stop_program
}

make_read_only() { chmod a-w "$read_only/Datos.txt"; }
make_writable() { chmod u+w "$read_only/Datos.txt"; }

fill_disk() {
    # Fails by design once the disk is full.
    dd if=/dev/zero of="$full_disk/filler" bs=4k 2>/dev/null
    local free
    free=$(($(df --block-size=1 --output=avail "$full_disk" | tail -n 1)))
    check "full disk: $free bytes free, less than the save needs" test "$free" -lt "$(stat -c %s "$work/full disk.new")"
}
empty_disk() { rm -f -- "$full_disk/filler"; }

refused_saves() {
    read_only=$work/read-only
    new_folder read-only
    refused_save "read-only Datos.txt" "$read_only" make_read_only make_writable

    full_disk=$work/full-disk
    mkdir -p "$full_disk"
    if [ "$(id -u)" -ne 0 ]; then
        skip "full disk: not root, so no tmpfs to fill"
        return
    fi
    if ! mount -t tmpfs -o size=1m tmpfs "$full_disk" 2>/dev/null; then
        skip "full disk: mounting a tmpfs was refused"
        return
    fi
    cp -- "$build/pares" "$full_disk/"
    refused_save "full disk" "$full_disk" fill_disk empty_disk
    umount "$full_disk"
}
