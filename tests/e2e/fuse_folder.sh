# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# A folder on a file system that cannot exchange two names or make unnamed
# files, as most FUSE ones (tests/e2e/passthrough_fs.py): a save still replaces
# Datos.txt whole, through a name of its own and a plain rename, and takes back
# what a killed save left. Needs root, /dev/fuse and python3-fusepy.
# Sourced by tests/e2e/run.

save_without_exchange() {
    local store=$work/fuse-store
    fuse_folder=$work/fuse
    mkdir -p "$store" "$fuse_folder"
    if [ "$(id -u)" -ne 0 ] || [ ! -c /dev/fuse ] || ! /usr/bin/python3 -c 'import fusepy' 2>/dev/null; then
        skip "a FUSE folder: not root, or no /dev/fuse or python3-fusepy"
        return
    fi
    /usr/bin/python3 "$here/passthrough_fs.py" "$store" "$fuse_folder" 2>"$work/fuse.stderr" &
    if ! until_true 10 mountpoint -q "$fuse_folder"; then
        skip "a FUSE folder: the file system did not mount ($(tail -n 1 "$work/fuse.stderr"))"
        return
    fi
    cp -- "$build/$program_file" "$fuse_folder/"
    numbered_records 1 3 >"$fuse_folder/Datos.txt"
    # What a save killed between naming its file and the rename leaves.
    numbered_records 1 7 >"$fuse_folder/.Datos.txt.saving"
    if start_program "$fuse_folder" "$work/fuse-program.stderr"; then
        type_into Text1 cinco && type_into Text2 seis && click Command1
        if save_and_wait "$fuse_folder"; then
            check "a FUSE folder: the save replaces Datos.txt with the pair added" \
                same_bytes "$fuse_folder/Datos.txt" <(numbered_records 1 3 && printf '"cinco","seis","r"\r\n')
            check "a FUSE folder: no temporary is left" test "$(leftover_temporaries "$fuse_folder")" -eq 0
        else
            fail "a FUSE folder: a save replaces Datos.txt"
        fi
    else
        fail "a FUSE folder: the program shows its window"
    fi
    stop_program
    fusermount -u "$fuse_folder"
}
