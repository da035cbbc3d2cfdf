# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The Windows release file, unpacked into a fresh folder as a user would: what
# it holds, its read-me, and the list saved beside the unpacked program.
# Sourced by tests/e2e/wine/run.

release_zip() {
    if [ -z "$release_zip" ]; then
        skip "the Windows release file: none given (tests/e2e/wine/run BUILD_DIR ZIP)"
        return
    fi
    local folder=$work/unzipped name unpacked
    name=$(basename -- "$release_zip" .zip)
    mkdir -p "$folder"
    if ! (cd "$folder" && cmake -E tar xf "$release_zip"); then
        fail "the release file unpacks"
        return
    fi
    check "the release file holds one folder, $name" test "$(ls -A "$folder")" = "$name"
    unpacked=$folder/$name
    # shellcheck disable=SC2012  # the names are the zip's own, without blanks
    check "holding pares.exe, its read-me and the licence only" \
        test "$(LC_ALL=C ls -A "$unpacked" | tr '\n' ' ')" = "LEEME.txt LICENSE.txt pares.exe "
    check "the read-me and the licence have Windows' line ends" \
        not grep -q -v $'\r$' "$unpacked/LEEME.txt" "$unpacked/LICENSE.txt"
    check "the read-me says, in Spanish, that the list lives in Datos.txt beside the program" \
        grep -q 'Dónde está su lista' "$unpacked/LEEME.txt"

    if ! start_wine_program "$unpacked" "$work/zip.stderr"; then
        fail "the unpacked pares.exe shows its window"
        stop_program
        return
    fi
    type_into Text1 uno
    type_into Text2 dos
    click Command1
    printf '"uno","dos","r"\r\n' >"$work/zip.expected"
    if save_and_wait "$unpacked"; then
        check "the pair is saved beside the unpacked pares.exe" same_bytes "$unpacked/Datos.txt" "$work/zip.expected"
    else
        fail "a save writes Datos.txt beside the unpacked pares.exe"
    fi
    stop_program
    check "and nowhere else" test "$(find "$folder" -name Datos.txt)" = "$unpacked/Datos.txt"
}
