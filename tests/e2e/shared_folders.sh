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
    chmod 700 "$work"
    remove_made_users
}
