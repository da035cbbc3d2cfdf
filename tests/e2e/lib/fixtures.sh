# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Data file bytes. Sourced by tests/e2e/run.

# three_records FILE: three records, two with Spanish letters, as the program writes them.
three_records() {
    printf '"casa","hogar","s"\r\n"ni\xf1o","ni\xf1a","r"\r\n"fr\xedo","caliente","c"\r\n' >"$1"
}

# numbered_records FIRST LAST: records as the program writes them.
numbered_records() {
    seq "$1" "$2" | awk '{ printf "\"palabra%d\",\"otra%d\",\"r\"\r\n", $1, $1 }'
}

# pseudo_random_bytes SEED COUNT SHARE: COUNT bytes, the same for the same seed;
# SHARE of them (0 to 1) drawn from the bytes that shape records, the rest from all bytes.
pseudo_random_bytes() {
    LC_ALL=C awk -v seed="$1" -v count="$2" -v share="$3" 'BEGIN {
        split("34 44 13 10 32 9", shaping, " ")
        srand(seed)
        for (i = 0; i < count; i++) {
            if (rand() < share)
                printf "%c", shaping[1 + int(rand() * 6)]
            else
                printf "%c", int(rand() * 256)
        }
    }'
}

slow_file_script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/slow_file.py

# mount_slow_folder NAME DATA stall|fail AT [SECONDS]: $work/NAME becomes a
# read-only folder of the program and DATA as its Datos.txt, whose reads from
# byte AT on wait SECONDS each, then go on or fail; each read is told in
# $work/NAME.reads. Sets slow_folder_pid. False where FUSE or python3-fusepy
# is missing.
mount_slow_folder() {
    [ -e /dev/fuse ] && /usr/bin/python3 -c 'import fusepy' 2>/dev/null || return 1
    mkdir -p -- "$work/$1"
    slow_folder=$work/$1
    /usr/bin/python3 "$slow_file_script" "$work/$1" "$build/$program_file" "$2" "${@:3}" 2>"$work/$1.reads" &
    slow_folder_pid=$!
    until_true 10 test -e "$work/$1/$program_file"
}

# unmount_slow_folder: undoes mount_slow_folder; the run's cleanup calls it too.
unmount_slow_folder() {
    [ -n "${slow_folder:-}" ] || return 0
    fusermount -u -- "$slow_folder" 2>/dev/null || umount -l -- "$slow_folder" 2>/dev/null
    wait "$slow_folder_pid" 2>/dev/null
    slow_folder=''
    slow_folder_pid=''
}
