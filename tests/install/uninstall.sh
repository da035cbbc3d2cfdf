#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Installs from a build folder and uninstalls again: tests/install/uninstall.sh BUILD_DIR
# Only what the installs put there goes, the user's list and other files stay,
# and installs into two places are two records.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -f "$1/uninstall.cmake" ]; then
    echo "usage: tests/install/uninstall.sh BUILD_DIR  (a configured build folder)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/lib/report.sh
source "$here/../e2e/lib/report.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/pares-uninstall.XXXXXX")
places=()
cleanup() {
    # A failed check can leave a record behind; it is this run's, so it goes too.
    local place
    for place in "${places[@]}"; do
        [ -d "$place" ] && uninstall "$place"
    done
    rm -rf -- "$work"
}
trap cleanup EXIT

install_into() {
    places+=("$1")
    cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || { sed 's/^/# /' "$work/install.log"; return 1; }
}

uninstall() {
    cmake -D PREFIX="$1" -P "$build/uninstall.cmake" >"$work/uninstall.log" 2>&1
}

uninstall_staged() {
    DESTDIR=$1 uninstall "$2"
}

# tree FOLDER: every path below FOLDER, one a line, sorted.
tree() {
    [ -d "$1" ] && (cd "$1" && find . -mindepth 1 | LC_ALL=C sort)
}

# has_tree FOLDER PATH...: FOLDER holds exactly these paths.
has_tree() {
    local folder=$1
    shift
    local expected
    expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
    [ -d "$folder" ] && [ "$(tree "$folder")" = "$expected" ] && return 0
    note "$folder holds:"
    tree "$folder" | sed 's/^/#   /'
    return 1
}

# A prefix the install makes, two levels deep, installed into twice: the
# second install makes no folder, yet the uninstall takes away those of the first.
fresh_prefix() {
    local prefix="$work/made/a prefix"
    # shellcheck disable=SC2015  # either install failing fails the case
    install_into "$prefix" && install_into "$prefix" || { fail "two installs into a new prefix"; return; }
    printf '"uno","dos","r"\r\n' >"$prefix/lib/pares/Datos.txt"
    check "uninstall after two installs into a new prefix succeeds" uninstall "$prefix"
    check "only the list, Datos.txt, is left, in the folders that hold it" \
        has_tree "$work/made" "./a prefix" "./a prefix/lib" "./a prefix/lib/pares" "./a prefix/lib/pares/Datos.txt"
    check "the list keeps its bytes" test "$(cat "$prefix/lib/pares/Datos.txt")" = $'"uno","dos","r"\r'
    rm -f -- "$prefix/lib/pares/Datos.txt"
    check "a second uninstall finds no record and fails" not uninstall "$prefix"
}

# A prefix that held other files and folders before: they stay.
shared_prefix() {
    local prefix=$work/shared
    mkdir -p "$prefix/share/applications" "$prefix/share/man/man1"
    echo other >"$prefix/share/applications/other.desktop"
    install_into "$prefix" || { fail "an install into a prefix in use"; return; }
    check "uninstall from a prefix in use succeeds" uninstall "$prefix"
    check "what was there before stays, empty folders included" \
        has_tree "$prefix" ./share ./share/applications ./share/applications/other.desktop ./share/man ./share/man/man1
}

two_places() {
    local first=$work/first second=$work/second
    # shellcheck disable=SC2015  # either install failing fails the case
    install_into "$first" && install_into "$second" || { fail "installs into two places"; return; }
    local before
    before=$(tree "$second")
    check "uninstall from the first of two places succeeds" uninstall "$first"
    check "the first place is gone, as its install made it" test ! -e "$first"
    check "the second place keeps its install" test "$(tree "$second")" = "$before"
    check "uninstall from the second place succeeds" uninstall "$second"
    check "the second place is gone too" test ! -e "$second"
}

# A staged install, as a package build makes it: DESTDIR goes before the
# prefix for the files as for the folders. The prefix is one no machine has,
# so that an uninstall that forgot DESTDIR would find nothing to remove.
staged() {
    local stage=$work/stage prefix=/pares-uninstall-test-prefix
    places+=("$stage$prefix")
    DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
        fail "a staged install"
        return
    }
    check "uninstall of a staged install succeeds" uninstall_staged "$stage" "$prefix"
    check "the stage is gone, as the install made it" test ! -e "$stage"
}

never_installed() {
    local folder=$work/never
    mkdir -p "$folder"
    echo mine >"$folder/file"
    check "uninstall from a folder never installed into fails" not uninstall "$folder"
    check "and leaves it as it was" has_tree "$folder" ./file
}

fresh_prefix
shared_prefix
two_places
staged
never_installed
summary
