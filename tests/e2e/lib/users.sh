# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Real users and groups for the cases that need another user, made for this
# run and removed when it ends, however it ends: tests/e2e/run's cleanup calls
# remove_made_users. Sourced by tests/e2e/run.

made_users=()
made_groups=()

# retrying COMMAND...: COMMAND again while another program holds the lock of
# the user database, as other test runs on the machine may; 10 s at most.
retrying() {
    local status=0
    for _ in $(seq 50); do
        "$@" 2>"$work/users.stderr" && return 0
        status=$?
        grep -q 'lock' "$work/users.stderr" || break
        sleep 0.2
    done
    note "$* failed with status $status: $(cat "$work/users.stderr")"
    return "$status"
}

# make_group NAME
make_group() {
    made_groups+=("$1")
    retrying groupadd "$1"
}

# make_user NAME [GROUP [HOME]]: a user without a login, in a group of its own
# name unless GROUP is given.
make_user() {
    local options=(--no-create-home --home-dir "${3:-/nonexistent}" --shell /usr/sbin/nologin)
    [ -n "${2:-}" ] && options+=(--no-user-group --gid "$2")
    made_users+=("$1")
    retrying useradd "${options[@]}" "$1"
}

remove_made_users() {
    local name
    for name in "${made_users[@]}"; do
        id -u "$name" >/dev/null 2>&1 && retrying userdel --force "$name"
    done
    for name in "${made_groups[@]}"; do
        getent group "$name" >/dev/null && retrying groupdel "$name"
    done
    made_users=()
    made_groups=()
    return 0
}

# can_make_users: root, with the tools to make users and to run as them.
can_make_users() {
    [ "$(id -u)" -eq 0 ] && command -v useradd >/dev/null && command -v setpriv >/dev/null
}
