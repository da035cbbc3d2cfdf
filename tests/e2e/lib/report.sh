# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Check lines and their tally. Sourced by tests/e2e/run.

passed=0
failed=0
skipped=0

pass() {
    echo "ok - $*"
    passed=$((passed + 1))
}

fail() {
    echo "not ok - $*"
    failed=$((failed + 1))
}

# check DESCRIPTION COMMAND...: the command's status decides.
check() {
    local description=$1
    shift
    if "$@"; then pass "$description"; else fail "$description"; fi
}

# skip DESCRIPTION: a case that cannot run here, neither passed nor failed.
skip() {
    echo "skip - $*"
    skipped=$((skipped + 1))
}

note() {
    echo "# $*"
}

# same_bytes ACTUAL EXPECTED: on a difference, the first differing lines of both go to the log.
same_bytes() {
    cmp -s -- "$1" "$2" && return 0
    note "$1 differs from what was expected:"
    diff <(xxd -- "$2" 2>&1) <(xxd -- "$1" 2>&1) | head -n 12 | sed 's/^/#   /'
    return 1
}

# A line a record as the program writes it: three quoted fields, CR LF.
well_formed() {
    [ ! -s "$1" ] && return 0
    [ "$(tail -c 1 -- "$1" | xxd -p)" = 0a ] || return 1
    ! LC_ALL=C grep -a -q -v $'^"[^"\r]*","[^"\r]*","[^"\r]*"\r$' -- "$1"
}

# The last line of a run, which tools/dev adds up.
summary() {
    local line="$passed passed, $failed failed"
    [ "$skipped" -eq 0 ] || line+=", $skipped skipped"
    echo "$line"
    [ "$failed" -eq 0 ]
}

not() {
    ! "$@"
}
