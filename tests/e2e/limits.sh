# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Limits of memory, text length and file size: the program goes on, and what it shows is what it saves.

# A sparse file of zero bytes: one field as long as the file, read in a moment.
readonly zeros_size=$((1024 * 1024 * 1024))

# address_space_now PID: the bytes of address space the process holds.
address_space_now() {
    echo $(($(awk '/^VmSize:/ { print $2 }' "/proc/$1/status") * 1024))
}

# add_pair WORD1 WORD2: types both words and clicks "Añadir".
add_pair() {
    type_into Text1 "$1" && type_into Text2 "$2" && click Command1
}

# A limit below what reading the zeros needs (their bytes, then twice as many
# for their text), well above what the program holds at start.
out_of_memory_at_start() {
    local folder=$work/memory-load expected=$work/memory-load.expected held before
    new_folder memory-load
    if ! start_program "$folder" "$work/memory-load.stderr"; then
        fail "out of memory at start: the program shows its window without a data file"
        stop_program
        return
    fi
    held=$(address_space_now "$program_pid")
    stop_program
    truncate -s "$zeros_size" "$folder/Datos.txt"
    before=$(inode "$folder/Datos.txt")
    if ! start_program "$folder" "$work/memory-load.stderr" prlimit --as=$((held + zeros_size * 3 / 2)) --; then
        fail "out of memory at start: the program shows its window"
        stop_program
        return
    fi
    pass "out of memory at start: the program shows its window"
    add_pair uno dos
    click Command3
    # Typed after the click, so a word in Text1 shows the click was handled.
    type_into Text1 x
    check "out of memory at start: the title keeps its unsaved change" wait_title 'Pares de palabras*'
    check "out of memory at start: the file the program could not read is not replaced" \
        test "$(stat -c '%i %s' -- "$folder/Datos.txt")" = "$before $zeros_size"
    # The way out: mend the file, then "Iniciar datos".
    numbered_records 1 3 >"$expected"
    cp -- "$expected" "$work/memory-load.mended"
    mv -- "$work/memory-load.mended" "$folder/Datos.txt"
    click Command4
    if save_and_wait "$folder"; then
        check "out of memory at start: once mended and reloaded, a save holds the file's rows" same_bytes "$folder/Datos.txt" "$expected"
        check "out of memory at start: the save leaves no unsaved change" wait_title 'Pares de palabras'
    else
        fail "out of memory at start: once mended and reloaded, a save replaces the data file"
    fi
    stop_program
}

# The limit is set on the running program, just above what it holds, so only the read of the zeros meets it.
out_of_memory_on_reload() {
    local folder=$work/memory-reload expected=$work/memory-reload.expected held
    new_folder memory-reload
    numbered_records 1 3 >"$folder/Datos.txt"
    if ! start_program "$folder" "$work/memory-reload.stderr"; then
        fail "out of memory on reload: the program shows its window"
        stop_program
        return
    fi
    held=$(address_space_now "$program_pid")
    prlimit --pid "$program_pid" --as=$((held + zeros_size * 3 / 2))
    truncate -s "$zeros_size" "$work/zeros"
    mv -- "$work/zeros" "$folder/Datos.txt"
    click Command4
    # Clicks wait while a reload runs; this one reaches the button once the first reload has ended.
    numbered_records 11 15 >"$expected"
    cp -- "$expected" "$work/memory-reload.next"
    mv -- "$work/memory-reload.next" "$folder/Datos.txt"
    click Command4
    if save_and_wait "$folder"; then
        check "out of memory on reload: Iniciar datos works again and shows the next file" \
            same_bytes "$folder/Datos.txt" "$expected"
    else
        fail "out of memory on reload: a save replaces the data file"
    fi
    check "out of memory on reload: the program goes on" running "$program_pid" pares
    stop_program
}

# long_field NAME BYTES_AFTER SAVED_AFTER SAVED: a field of 150 MB of the letter a, followed by BYTES_AFTER;
# a save writes the row of that field with SAVED_AFTER after it, or nothing when SAVED_AFTER is empty,
# as the check SAVED says.
long_field() {
    local name=$1 saved=$4 folder=$work/long-field expected=$work/long-field.expected
    new_folder long-field
    { head -c $((150 * 1024 * 1024)) /dev/zero | tr '\0' a; printf '%b' "$2"; } >"$folder/Datos.txt"
    if [ -n "$3" ]; then
        { printf '"'; head -c $((150 * 1024 * 1024)) /dev/zero | tr '\0' a; printf '%b' "$3"; } >"$expected"
    else
        : >"$expected"
    fi
    if ! start_program "$folder" "$work/long-field.stderr"; then
        fail "$name: the program shows its window within 10 s"
        stop_program
        return
    fi
    pass "$name: the program shows its window within 10 s"
    if save_and_wait "$folder"; then
        check "$name: $saved" same_bytes "$folder/Datos.txt" "$expected"
    else
        fail "$name: a save replaces the data file"
    fi
    stop_program
    rm -f -- "$folder/Datos.txt" "$expected"
}

long_fields() {
    long_field "a 150 MB field without a comma" '' '' "a save leaves out its row, which has no word 2"
    long_field "a 150 MB word 1 of a whole record" ',b,c\r\n' '","b","c"\r\n' "a save writes the field whole"
}

file_size_limit() {
    local folder=$work/file-size old=$work/file-size.old new=$work/file-size.new before
    new_folder file-size
    numbered_records 1 2000 >"$old"
    { cat -- "$old"; printf '"cinco","seis","r"\r\n'; } >"$new"
    cp -- "$old" "$folder/Datos.txt"
    before=$(inode "$folder/Datos.txt")
    if ! start_program "$folder" "$work/file-size.stderr" prlimit --fsize=10000:unlimited --; then
        fail "file-size limit: the program shows its window"
        stop_program
        return
    fi
    add_pair cinco seis
    click Command3
    # Typed after the click, so a word in Text1 shows the click was handled.
    type_into Text1 x
    check "file-size limit: the program goes on after the refused save" running "$program_pid" pares
    check "file-size limit: the title keeps its unsaved change" wait_title 'Pares de palabras*'
    check "file-size limit: the data file is untouched" unchanged "$folder/Datos.txt" "$before" "$old"
    check "file-size limit: no temporary file is left" test "$(leftover_temporaries "$folder")" -eq 0
    prlimit --pid "$program_pid" --fsize=unlimited
    if save_and_wait "$folder"; then
        check "file-size limit: once lifted, a save writes every row" same_bytes "$folder/Datos.txt" "$new"
    else
        fail "file-size limit: once lifted, a save replaces the data file"
    fi
    stop_program
}

limits() {
    out_of_memory_at_start
    out_of_memory_on_reload
    long_fields
    file_size_limit
}
