# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Damaged and oversized data files: the program starts, and a save writes what it read.

# name | file bytes | bytes saved  (printf formats)
readonly damaged_shapes=(
    'an empty line at the end|"casa","hogar","s"\r\n\r\n|"casa","hogar","s"\r\n'
    'a last record of two fields|"casa","hogar","s"\r\n"ni\xf1o","ni\xf1a"|"casa","hogar","s"\r\n"ni\xf1o","ni\xf1a",""\r\n'
    'a last record of two fields and a line end|"casa","hogar","s"\r\n"ni\xf1o","ni\xf1a"\r\n|"casa","hogar","s"\r\n"ni\xf1o","ni\xf1a",""\r\n'
    'a missing closing quote before a line end|"casa","hogar","s\r\n"fr\xedo","caliente","c"\r\n|"casa","hogar","s"\r\n"fr\xedo","caliente","c"\r\n'
    'a missing closing quote at the end of the file|"casa","hog|"casa","hog",""\r\n'
    'text after closing quotes|"casa"x,"hogar" y z,"s"tail\r\n|"casa","hogar","s"\r\n'
    'LF-only lines|"casa","hogar","s"\n"fr\xedo","caliente","c"\n|"casa","hogar","s"\r\n"fr\xedo","caliente","c"\r\n'
    'CR-only lines|"casa","hogar","s"\r"fr\xedo","caliente","c"\r|"casa","hogar","s"\r\n"fr\xedo","caliente","c"\r\n'
    'unquoted fields with blanks and a double quote| \tcasa , ho"gar\t,s \r\n|"casa","ho'"'"'gar","s"\r\n'
    'rows with an empty word|"","hogar","s"\r\n"casa","","c"\r\n"fr\xedo","caliente",""\r\n|"fr\xedo","caliente",""\r\n'
    'blank lines before, between and after records|\r\n"casa","hogar","s"\r\n\r\n \r\n"fr\xedo","caliente","c"\r\n\r\n|"casa","hogar","s"\r\n"fr\xedo","caliente","c"\r\n'
    'LF CR lines|"casa","hogar","s"\n\r"fr\xedo","caliente","c"\n\r|"casa","hogar","s"\r\n"fr\xedo","caliente","c"\r\n'
    'an empty line inside a record is an empty field|"casa","hogar"\r\n\r\n"fr\xedo","caliente","c"\r\n|"casa","hogar",""\r\n"fr\xedo","caliente","c"\r\n'
    'an empty file||'
)

# saved_after_start NAME FOLDER: starts the program beside FOLDER/Datos.txt and saves.
saved_after_start() {
    if ! start_program "$2" "$work/damaged.stderr"; then
        fail "$1: the program shows its window"
        stop_program
        return 1
    fi
    if ! save_and_wait "$2"; then
        fail "$1: a save replaces the data file"
        stop_program
        return 1
    fi
}

damaged_shapes() {
    local folder=$work/damaged shape name bytes saved
    new_folder damaged
    for shape in "${damaged_shapes[@]}"; do
        IFS='|' read -r name bytes saved <<<"$shape"
        # shellcheck disable=SC2059  # the table holds printf formats
        printf -- "$bytes" >"$folder/Datos.txt"
        # shellcheck disable=SC2059
        printf -- "$saved" >"$work/damaged.expected"
        saved_after_start "$name" "$folder" || continue
        check "$name: the records read are saved" same_bytes "$folder/Datos.txt" "$work/damaged.expected"
        stop_program
    done
}

random_files() {
    local folder=$work/random seed share first
    new_folder random
    for seed in 1 2 3; do
        for share in 0 0.3; do
            local name="seed $seed, ${share} of the bytes quotes, commas, line ends and blanks"
            pseudo_random_bytes "$seed" 100000 "$share" >"$folder/Datos.txt"
            saved_after_start "$name" "$folder" || continue
            check "$name: the saved file is well formed" well_formed "$folder/Datos.txt"
            first=$work/random.first
            cp -- "$folder/Datos.txt" "$first"
            click Command4
            if save_and_wait "$folder"; then
                check "$name: reloading the saved file and saving again changes nothing" same_bytes "$folder/Datos.txt" "$first"
            else
                fail "$name: a second save replaces the data file"
            fi
            stop_program
        done
    done
}

# The list shows the first 32,768 records; the others must survive a save all the same.
oversized_file() {
    local folder=$work/oversized
    new_folder oversized
    numbered_records 1 40000 >"$folder/Datos.txt"
    numbered_records 2 40000 >"$work/oversized.expected"
    if ! start_program "$folder" "$work/oversized.stderr"; then
        fail "40,000 records: the program shows its window"
        stop_program
        return
    fi
    click Command2
    if save_and_wait "$folder"; then
        check "40,000 records, the first deleted: the other 39,999 are saved, those never shown among them" \
            same_bytes "$folder/Datos.txt" "$work/oversized.expected"
    else
        fail "40,000 records: a save replaces the data file"
    fi
    stop_program
}

# A read that fails after the first 64 KiB, slowly: no row shows at any
# time, and the title has its asterisk, since the file was not read whole.
read_error_after_the_first_rows() {
    local data=$work/failing.data shot=$work/failing.png
    numbered_records 1 5000 >"$data"
    if ! mount_slow_folder failing "$data" fail 100000 2; then
        skip "a read error after the first rows: no FUSE or python3-fusepy"
        return
    fi
    if start_program "$work/failing" "$work/failing.stderr"; then
        timeout 30 import -window "$window" "$shot"
        check "a read error after the first rows: the first frame shows no row"             test "$(column "$shot" 30 50 200 | sort -u | wc -l)" -eq 1
        check "a read error after the first rows: the title has its asterisk" wait_title 'Pares de palabras*'
    else
        fail "a read error after the first rows: the program shows its window"
    fi
    stop_program
    unmount_slow_folder
}

damaged_files() {
    read_error_after_the_first_rows
    damaged_shapes
    random_files
    oversized_file
}
