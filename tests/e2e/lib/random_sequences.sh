# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Random sequences of real clicks and keys, replayed on the window and checked
# after every step against model.py, the one model of the window's rules that
# both runs share: the title, and the file's bytes after each save. A failing
# sequence is shrunk by dropping steps while it still fails. Sourced by
# tests/e2e/run and tests/e2e/wine/run, after the rows are measured (row_y).
# PARES_SEQUENCE_SEED gives the first seed, to replay a printed failure.

model=$(dirname "${BASH_SOURCE[0]}")/model.py

readonly sequence_count=3 sequence_steps=15 most_shrinking_replays=12

# The toolkit's keys that press a focused button, which the model takes:
# Space on Qt's buttons, and in Windows' dialog keys Enter as well.
declare -A -r keys_pressing_a_button=([qt]="space" [windows]="space Return")

# Where a click on a list's row lands, and how Tab and Shift+Tab reach each
# control from Text1 without crossing a list.
declare -A -r list_x=([List1]=96 [List2]=280 [List3]=428)
declare -A -r tabs_from_text1=(
    [Text1]="" [Text2]="Tab" [Command5]="Tab Tab" [Command6]="Tab Tab Tab"
    [Command4]="shift+Tab" [Command3]="shift+Tab shift+Tab"
    [Command2]="shift+Tab shift+Tab shift+Tab" [Command1]="shift+Tab shift+Tab shift+Tab shift+Tab"
)

# replace_text BOX WORD: the box's text selected and replaced, typed as a user types.
replace_text() {
    click "$1" && xdo key --delay 80 End shift+Home BackSpace || return
    [ -z "$2" ] || type_into "$1" "$2"
}

# take_step ACTION TARGET [ARGUMENT]: one step of a sequence on the window.
take_step() {
    case $1 in
    type) replace_text "$2" "${3:-}" ;;
    click) click "$2" ;;
    row) click_at "${list_x[$2]}" "$(row_y "$3")" ;;
    key)
        # shellcheck disable=SC2086  # the keys are words
        click Text1 && xdo key --delay 80 ${tabs_from_text1[$2]} "$3"
        ;;
    esac
}

sequence_start() {
    case $sequence_platform in
    windows) start_wine_program "$1" "$2" "for a random sequence" ;;
    qt) start_program "$1" "$2" ;;
    esac
}

# replay SEQUENCE: runs the sequence on a new window in its own folder and
# compares each step's result with the model's. Returns 0 when all agree, 1
# at the first difference, which it leaves in $mismatch and the number of its
# step in $failing_step, and 2 when the program showed no window.
replay() {
    local folder=$work/sequence stderr=$work/sequence.stderr expected=$work/sequence.expected
    local -a steps expectations
    mapfile -t steps < <(tail -n +2 "$1")
    mapfile -t expectations < <(/usr/bin/python3 "$model" expect "${keys_pressing_a_button[$sequence_platform]}" <"$1")
    if [ "${#expectations[@]}" -ne $((${#steps[@]} + 1)) ]; then
        mismatch="the model gave no expectation for every step"
        return 1
    fi
    rm -rf -- "$folder"
    new_folder sequence
    [ "${expectations[0]}" = - ] || xxd -r -p <<<"${expectations[0]}" >"$folder/Datos.txt"
    sequence_start "$folder" "$stderr" || { stop_program; return 2; }

    local i action target argument title bytes saved_inode
    saved_inode=$(inode "$folder/Datos.txt")
    mismatch=
    failing_step=${#steps[@]}
    for i in "${!steps[@]}"; do
        IFS=$'\t' read -r action target argument <<<"${steps[i]}"
        IFS=$'\t' read -r title bytes <<<"${expectations[i + 1]}"
        take_step "$action" "$target" "$argument"
        if [ "$bytes" = - ]; then
            # A save that should not have been is seen by the next step at the latest.
            [ "$(inode "$folder/Datos.txt")" = "$saved_inode" ] || mismatch="the data file was replaced"
        elif wait_replaced "$folder/Datos.txt" "$saved_inode"; then
            saved_inode=$(inode "$folder/Datos.txt")
            xxd -r -p <<<"$bytes" >"$expected"
            same_bytes "$folder/Datos.txt" "$expected" || mismatch="the saved bytes differ"
        else
            mismatch="no save replaced the data file"
        fi
        [ -n "$mismatch" ] || wait_title "$title" || mismatch="the title is '$(title)', not '$title'"
        if [ -n "$mismatch" ]; then
            mismatch="after step $((i + 1)), ${steps[i]//$'\t'/ }: $mismatch"
            failing_step=$((i + 1))
            break
        fi
    done
    stop_program
    [ -n "$mismatch" ] || ! grep -q '^pares:' "$stderr" || mismatch="the program reported a failure on stderr"
    [ -z "$mismatch" ]
}

# shrink SEQUENCE: drops ever smaller runs of steps while the sequence still
# fails, within most_shrinking_replays replays, and leaves the shortest
# failing one in SEQUENCE, what its replay said in SEQUENCE.log and its
# difference in $mismatch.
shrink() {
    local sequence=$1 candidate=$1.candidate shortest_mismatch=$mismatch replays=0 size start count status
    # The steps after the first difference were never taken.
    cut_after_failing_step "$sequence"
    count=$failing_step
    for ((size = count / 2; size >= 1 && replays < most_shrinking_replays; size /= 2)); do
        start=1
        while [ "$start" -le "$count" ] && [ "$replays" -lt "$most_shrinking_replays" ]; do
            # The first line is the start, kept in every candidate.
            awk -v first=$((start + 1)) -v last=$((start + size)) 'NR < first || NR > last' "$sequence" >"$candidate"
            replays=$((replays + 1))
            replay "$candidate" >"$candidate.log"
            status=$?
            if [ "$status" -eq 1 ]; then
                mv -- "$candidate" "$sequence"
                mv -- "$candidate.log" "$sequence.log"
                shortest_mismatch=$mismatch
                cut_after_failing_step "$sequence"
                count=$failing_step
            else
                start=$((start + size))
            fi
        done
    done
    mismatch=$shortest_mismatch
}

# cut_after_failing_step SEQUENCE: the start and the steps up to $failing_step.
cut_after_failing_step() {
    head -n $((failing_step + 1)) -- "$1" >"$1.cut" && mv -- "$1.cut" "$1"
}

# random_sequences PLATFORM: a few sequences, each from a printed seed, on the
# program of PLATFORM, qt or windows.
random_sequences() {
    sequence_platform=$1
    local sequence=$work/sequence.steps seed=${PARES_SEQUENCE_SEED:-$((RANDOM * 32768 + RANDOM))} n status
    for ((n = 0; n < sequence_count; n++, seed++)); do
        /usr/bin/python3 "$model" steps "$seed" "$sequence_steps" >"$sequence"
        replay "$sequence" >"$sequence.log"
        status=$?
        if [ "$status" -eq 0 ]; then
            pass "random sequence of seed $seed, $sequence_steps steps, agrees with the model"
            continue
        fi
        cat -- "$sequence.log"
        fail "random sequence of seed $seed, $sequence_steps steps, agrees with the model"
        [ "$status" -eq 1 ] || { note "the program showed no window"; continue; }
        note "$mismatch"
        shrink "$sequence"
        note "the shortest failing steps found from seed $seed, $(($(wc -l <"$sequence") - 1)) of $sequence_steps:"
        sed 's/\t/ /g; s/^/#   /' "$sequence"
        note "$mismatch"
        cat -- "$sequence.log"
    done
}
