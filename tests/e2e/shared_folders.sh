# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Folders shared with another user: nothing that user plants there turns the
# program against the one who runs it, and a save keeps who may read the file.
# Two real users, made here and removed whatever happens (lib/users.sh).
# Sourced by tests/e2e/run.

readonly victim=pdvictim-$$ co_user=pdco-$$ shared_group=pdshare-$$

make_test_users() {
    make_group "$shared_group" && make_user "$victim" "$shared_group" "$victim_home" \
        && make_user "$co_user" "$shared_group"
}

# as_member USER COMMAND...: the command with that user's ids and groups.
as_member() {
    local user=$1
    shift
    setpriv --reuid="$user" --regid="$shared_group" --init-groups -- "$@"
}

# can_read USER FILE
can_read() {
    as_member "$1" cat -- "$2" >/dev/null 2>&1
}

# start_as_victim FOLDER STDERR_FILE: start_program, as the victim, with a home
# and a runtime folder of the victim's own.
start_as_victim() {
    start_program "$1" "$2" setpriv --reuid="$victim" --regid="$shared_group" --init-groups -- \
        env HOME="$victim_home" XDG_RUNTIME_DIR="$work/runtime-$victim"
}

# add_pair_after_click: a pair added after an earlier click, so that a changed
# title shows the click was handled.
add_pair_after_click() {
    type_into Text1 cinco && type_into Text2 seis && click Command1
}

# The co-user owns Datos.txt in a class folder with the sticky bit, and after
# the victim's load swaps it for a link to the victim's shell start file.
planted_link_saved() {
    local folder=$work/class start_file=$victim_home/.bashrc
    mkdir -m 1777 "$folder" && cp -- "$build/pares" "$folder/"
    printf 'export PATH\n' >"$start_file"
    chown "$victim:$shared_group" "$start_file"
    cp -- "$start_file" "$work/bashrc.old"
    as_member "$co_user" sh -c "printf '\"uno\",\"dos\",\"r\"\r\n' >'$folder/Datos.txt'"
    if ! start_as_victim "$folder" "$work/class.stderr"; then
        fail "a link planted after the load: the program shows its window"
        stop_program
        return
    fi
    as_member "$co_user" ln -sfn -- "$start_file" "$folder/Datos.txt"
    click Command3
    add_pair_after_click
    check "a link planted after the load: the program goes on after the refused save" wait_title 'Pares de palabras*'
    check "a link planted after the load: the file it points to is untouched" same_bytes "$start_file" "$work/bashrc.old"
    check "a link planted after the load: the link stays a link" test -L "$folder/Datos.txt"
    stop_program
}

# In a group folder without the sticky bit the kernel follows any link; the
# co-user's link to the victim's private file must not be read, nor its lines saved.
planted_link_read() {
    local folder=$work/group secret=$victim_home/secreto.txt
    mkdir "$folder" && chgrp "$shared_group" "$folder" && chmod 2775 "$folder" && cp -- "$build/pares" "$folder/"
    printf '"clave","1234","r"\r\n' >"$secret"
    chown "$victim:$shared_group" "$secret"
    chmod 600 "$secret"
    as_member "$co_user" ln -s -- "$secret" "$folder/Datos.txt"
    if ! start_as_victim "$folder" "$work/group.stderr"; then
        fail "a link planted before the start: the program shows its window"
        stop_program
        return
    fi
    as_member "$co_user" rm -- "$folder/Datos.txt"
    add_pair_after_click
    if save_and_wait "$folder"; then
        check "a link planted before the start: the new Datos.txt holds only the pair added" \
            same_bytes "$folder/Datos.txt" <(printf '"cinco","seis","r"\r\n')
        check "a link planted before the start: the new Datos.txt is the victim's" \
            test "$(stat -c %U -- "$folder/Datos.txt")" = "$victim"
    else
        fail "a link planted before the start: a save makes a new Datos.txt"
    fi
    stop_program
}

# The victim's own Datos.txt shuts the co-user out with an ACL, though they share a group.
acl_kept() {
    local folder=$victim_home/lista
    mkdir -p "$folder" && cp -- "$build/pares" "$folder/" && chown "$victim:$shared_group" "$folder"
    numbered_records 1 3 >"$folder/Datos.txt"
    chown "$victim:$shared_group" "$folder/Datos.txt"
    chmod 664 "$folder/Datos.txt"
    if ! setfacl -m "u:$co_user:---" "$folder/Datos.txt"; then
        skip "a saved ACL: this file system keeps no ACL"
        return
    fi
    getfacl --omit-header --numeric --absolute-names -- "$folder/Datos.txt" >"$work/acl.before"
    if ! start_as_victim "$folder" "$work/acl.stderr"; then
        fail "a Datos.txt with an ACL: the program shows its window"
        stop_program
        return
    fi
    add_pair_after_click
    if save_and_wait "$folder"; then
        check "a Datos.txt with an ACL: the saved file has the same ACL" \
            same_bytes <(getfacl --omit-header --numeric --absolute-names -- "$folder/Datos.txt") "$work/acl.before"
        check "a Datos.txt with an ACL: the user it shuts out still cannot read it" \
            not can_read "$co_user" "$folder/Datos.txt"
    else
        fail "a Datos.txt with an ACL: a save replaces it"
    fi
    stop_program
}

# In a team folder (2775, no sticky bit) the co-user renames the victim's folder
# away while the window is open and makes one of their own at its name, with a
# link Datos.txt to the victim's shell start file: the save goes to the folder
# the program started from.
folder_swapped() {
    local team=$work/team start_file=$victim_home/.bashrc
    local folder=$team/lista moved=$team/movida
    mkdir "$team" && chgrp "$shared_group" "$team" && chmod 2775 "$team"
    mkdir -m 755 "$folder" && cp -- "$build/pares" "$folder/"
    numbered_records 1 3 >"$folder/Datos.txt"
    chmod 600 "$folder/Datos.txt"
    chown -R "$victim:$shared_group" "$folder"
    printf 'export PATH\n' >"$start_file"
    chown "$victim:$shared_group" "$start_file"
    cp -- "$start_file" "$work/bashrc.old"
    if ! start_as_victim "$folder" "$work/team.stderr"; then
        fail "a folder swapped on the path: the program shows its window"
        stop_program
        return
    fi
    as_member "$co_user" mv -- "$folder" "$moved"
    as_member "$co_user" mkdir -m 777 -- "$folder"
    as_member "$co_user" ln -s -- "$start_file" "$folder/Datos.txt"
    add_pair_after_click
    if save_and_wait "$moved"; then
        check "a folder swapped on the path: the save goes to the folder it started from" \
            grep -q '"cinco","seis","r"' "$moved/Datos.txt"
        check "a folder swapped on the path: the saved list stays the victim's alone" \
            not can_read "$co_user" "$moved/Datos.txt"
    else
        fail "a folder swapped on the path: a save replaces the Datos.txt it started from"
    fi
    check "a folder swapped on the path: the file the planted link points to is untouched" \
        same_bytes "$start_file" "$work/bashrc.old"
    check "a folder swapped on the path: nothing appears in the planted folder" \
        test "$(ls -A -- "$folder")" = Datos.txt
    check "a folder swapped on the path: the planted link stays a link" test -L "$folder/Datos.txt"
    stop_program
}

# shared_list_saved NAME SHARE: a list of root's that SHARE (a function given
# the folder) opens to the victim through its group or an ACL; the victim adds
# a pair and saves, and the list, written in place, keeps who may use it.
shared_list_saved() {
    local name=$1 folder=$work/shared-$2
    mkdir "$folder" && cp -- "$build/pares" "$folder/"
    numbered_records 1 3 >"$folder/Datos.txt"
    if ! "$2" "$folder"; then
        skip "$name: this file system keeps no ACL"
        return
    fi
    local before
    before=$(stat -c '%i %U %G %a' -- "$folder/Datos.txt")
    getfacl --omit-header --numeric --absolute-names -- "$folder/Datos.txt" >"$work/shared.acl"
    if ! start_as_victim "$folder" "$work/shared.stderr"; then
        fail "$name: the program shows its window"
        stop_program
        return
    fi
    add_pair_after_click
    click Command3
    check "$name: the save clears the asterisk" wait_title 'Pares de palabras'
    check "$name: the list holds the pair added" \
        same_bytes "$folder/Datos.txt" <(numbered_records 1 3 && printf '"cinco","seis","r"\r\n')
    check "$name: the list is the same file, of the same owner, group and mode" \
        test "$(stat -c '%i %U %G %a' -- "$folder/Datos.txt")" = "$before"
    check "$name: the list keeps its ACL" \
        same_bytes <(getfacl --omit-header --numeric --absolute-names -- "$folder/Datos.txt") "$work/shared.acl"
    check "$name: the copy of the old bytes is gone" \
        test -z "$(ls -A -- "$victim_home/.local/state/pares" 2>/dev/null)"
    stop_program
}

shared_through_group() {
    chgrp "$shared_group" "$1" "$1/Datos.txt" && chmod 2775 "$1" && chmod 664 "$1/Datos.txt"
}

shared_through_acl() {
    chmod 755 "$1" && chmod 644 "$1/Datos.txt" \
        && setfacl -m "u:$victim:rwx" "$1" && setfacl -m "u:$victim:rw" "$1/Datos.txt"
}

# In a class folder with the sticky bit the co-user holds the temporary's name
# with a folder of theirs, which the victim cannot remove.
temporary_name_taken() {
    local folder=$work/taken
    mkdir -m 1777 "$folder" && cp -- "$build/pares" "$folder/"
    numbered_records 1 3 >"$folder/Datos.txt"
    chown "$victim:$shared_group" "$folder/Datos.txt" && chmod 600 "$folder/Datos.txt"
    as_member "$co_user" sh -c "mkdir '$folder/.Datos.txt.saving' && echo nota >'$folder/.Datos.txt.saving/nota'"
    if ! start_as_victim "$folder" "$work/taken.stderr"; then
        fail "a temporary's name taken: the program shows its window"
        stop_program
        return
    fi
    add_pair_after_click
    if save_and_wait "$folder"; then
        check "a temporary's name taken: the list holds the pair added" \
            same_bytes "$folder/Datos.txt" <(numbered_records 1 3 && printf '"cinco","seis","r"\r\n')
        check "a temporary's name taken: the co-user's folder stays, and nothing else is left" \
            test "$(leftover_temporaries "$folder")" -eq 1 -a -f "$folder/.Datos.txt.saving/nota"
    else
        fail "a temporary's name taken: a save replaces Datos.txt"
    fi
    stop_program
}

# The co-user swaps the victim's private list, in a folder they may write, with
# a file of theirs whose ACL names them, again and again while the victim saves.
swapped_while_saving() {
    local folder=$work/swapped cofile=$work/swapped/otro.txt
    mkdir -m 777 "$folder" && cp -- "$build/pares" "$folder/"
    numbered_records 1 3 >"$folder/Datos.txt"
    chown "$victim:$shared_group" "$folder/Datos.txt" && chmod 600 "$folder/Datos.txt"
    as_member "$co_user" sh -c "echo ajeno >'$cofile' && chmod 660 '$cofile'"
    if ! setfacl -m "u:$victim:rw,u:$co_user:rw" "$cofile"; then
        skip "a list swapped while saving: this file system keeps no ACL"
        return
    fi
    getfacl --omit-header --numeric --absolute-names -- "$cofile" >"$work/swapped.acl"
    if ! start_as_victim "$folder" "$work/swapped.stderr"; then
        fail "a list swapped while saving: the program shows its window"
        stop_program
        return
    fi
    # renameat2(AT_FDCWD, ..., RENAME_EXCHANGE) for eight seconds; prints how many took.
    as_member "$co_user" /usr/bin/python3 -c '
import ctypes, sys, time
libc = ctypes.CDLL(None, use_errno=True)
end, swaps = time.monotonic() + float(sys.argv[3]), 0
while time.monotonic() < end:
    swaps += libc.renameat2(-100, sys.argv[1].encode(), -100, sys.argv[2].encode(), 2) == 0
print(swaps)
' "$folder/Datos.txt" "$cofile" 8 >"$work/swaps" &
    local swapper=$!
    add_pair_after_click
    for _ in $(seq 60); do
        click Command3
        sleep 0.1
    done
    wait "$swapper"
    stop_program
    check "a list swapped while saving: the co-user swapped the files" test "$(cat "$work/swaps")" -gt 0
    local file victims_acl=0 co_users=0
    for file in "$folder"/Datos.txt "$folder"/otro.txt "$folder"/.Datos.txt.saving*; do
        [ -e "$file" ] || continue
        if [ "$(stat -c %U -- "$file")" = "$co_user" ]; then
            co_users=$((co_users + 1))
            same_bytes <(getfacl --omit-header --numeric --absolute-names -- "$file") "$work/swapped.acl" \
                && same_bytes "$file" <(echo ajeno) || co_users=100
        elif getfacl --omit-header --numeric --skip-base -- "$file" 2>/dev/null | grep -q .; then
            victims_acl=$((victims_acl + 1))
        fi
    done
    check "a list swapped while saving: no file of the victim's carries an ACL ($victims_acl do)" \
        test "$victims_acl" -eq 0
    check "a list swapped while saving: the co-user's file is there once, as it was" test "$co_users" -eq 1
}

shared_folders() {
    if ! can_make_users; then
        skip "folders shared with another user: not root, or no useradd or setpriv"
        return
    fi
    victim_home=$work/home-$victim
    if ! make_test_users; then
        fail "two test users are made"
        remove_made_users
        return
    fi
    # The way to the folders opens for the test users.
    chmod 711 "$work"
    mkdir -m 755 "$victim_home" && chown "$victim:$shared_group" "$victim_home"
    mkdir -m 700 "$work/runtime-$victim" && chown "$victim:$shared_group" "$work/runtime-$victim"
    planted_link_saved
    planted_link_read
    acl_kept
    folder_swapped
    shared_list_saved "a list shared through its group" shared_through_group
    shared_list_saved "a list shared through ACLs" shared_through_acl
    temporary_name_taken
    swapped_while_saving
    chmod 700 "$work"
    remove_made_users
}
