# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# A kill of pares.exe at moments spread over a save of a large file, and at
# moments close to the replace: Datos.txt is then the old list or the new one,
# whole, and nothing but the one temporary is left beside it. Sourced by
# tests/e2e/wine/run.

# long_records FIRST LAST: records of long words, as the program writes them,
# so that writing them takes long enough to be killed in.
long_records() {
    local filler
    filler=$(printf '%*s' 1500 '' | tr ' ' x)
    seq "$1" "$2" | awk -v filler="$filler" '{ printf "\"palabra%d%s\",\"otra%d\",\"r\"\r\n", $1, filler, $1 }'
}

# wine_save_time FOLDER OLD: sets save_ms, from the button's release to the new
# file at the name, the slowest of two saves.
wine_save_time() {
    local folder=$1 old=$2
    save_ms=0
    for _ in 1 2; do
        cp -- "$old" "$folder/Datos.txt"
        start_wine_program "$folder" "$work/wine-kills.stderr" "for a timed save" || return 1
        press Command3 || return 1
        released_until_replaced "$folder/Datos.txt" 30 || return 1
        stop_program
        if [ "$replaced_ms" -gt "$save_ms" ]; then
            save_ms=$replaced_ms
        fi
    done
}

# others_beside FOLDER: the entries besides pares.exe, Datos.txt and the one temporary.
others_beside() {
    find "$1" -mindepth 1 -maxdepth 1 ! -name pares.exe ! -name Datos.txt ! -name .Datos.txt.saving -printf '%f '
}

wine_kill_during_save() {
    local folder=$work/wine-kills old=$work/wine-kills.old new=$work/wine-kills.new
    new_folder wine-kills
    # The first record unquoted: a save writes it quoted, so old and new differ.
    long_records 1 20000 >"$new"
    { sed -n '1s/"//gp' "$new"; sed 1d "$new"; } >"$old"
    if ! wine_save_time "$folder" "$old"; then
        fail "a save of a $(($(stat -c %s "$old") / 1000000)) MB list under wine replaces the data file"
        stop_program
        return
    fi
    note "a save of $(($(stat -c %s "$old") / 1000000)) MB: the new file within $save_ms ms of the release"

    # Half of the kills anywhere from the release to half as long again as the
    # save, the other half within a tenth of the save around its replace.
    local attempt delay_us leftovers spread_us=$(((3 * save_ms / 2 + 5) * 1000))
    local near_us=$((save_ms * 100 + 5000)) rename_us=$((save_ms * 1000))
    local kept_old=0 got_new=0 broken=0 ended_early=0 strays=
    RANDOM=30
    for attempt in $(seq 24); do
        cp -- "$old" "$folder/Datos.txt"
        if ! start_wine_program "$folder" "$work/wine-kills.stderr" "for kill $attempt"; then
            return
        fi
        if [ $((attempt % 2)) -eq 1 ]; then
            delay_us=$(((RANDOM * 32768 + RANDOM) % spread_us))
        else
            delay_us=$((rename_us - near_us + (RANDOM * 32768 + RANDOM) % (2 * near_us)))
            [ "$delay_us" -gt 0 ] || delay_us=0
        fi
        kill_during_release Command3 "$delay_us"
        [ "$stop_status" -eq 137 ] || ended_early=$((ended_early + 1))
        leftovers=$(others_beside "$folder")
        [ -n "$leftovers" ] && strays+="$leftovers"
        find "$folder" -mindepth 1 -maxdepth 1 ! -name pares.exe ! -name Datos.txt -delete
        if cmp -s "$folder/Datos.txt" "$old"; then
            kept_old=$((kept_old + 1))
        elif cmp -s "$folder/Datos.txt" "$new"; then
            got_new=$((got_new + 1))
        else
            broken=$((broken + 1))
            note "kill $attempt, $delay_us us after the release began, left Datos.txt $(stat -c '%s bytes long' "$folder/Datos.txt" 2>/dev/null || echo missing)"
        fi
    done
    note "kills: $kept_old left the old file, $got_new the new one"
    check "after each of 24 kills under wine Datos.txt is the old list or the new one, whole ($broken neither)" \
        test "$broken" -eq 0
    check "the kills leave nothing beside Datos.txt but the one temporary (${strays:-nothing})" test -z "$strays"
    check "the program was still running at each kill ($ended_early had ended)" test "$ended_early" -eq 0
    check "the kills landed both before and after the new file took the old one's place" \
        test "$kept_old" -gt 0 -a "$got_new" -gt 0
}
