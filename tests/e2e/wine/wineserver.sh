# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Sourced by tests/e2e/wine/run and tools/dev.

# end_wineserver: the server of $WINEPREFIX and whatever still runs in it end,
# and so does the folder of the server's socket, which it would leave in
# $TMPDIR under the name the prefix keeps.
end_wineserver() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    local socket_folder
    wineserver --kill 2>/dev/null
    socket_folder=$(cat -- "$WINEPREFIX/wineserver" 2>/dev/null) || return 0
    [[ $socket_folder == wine-?????? ]] && rm -rf -- "${TMPDIR:-/tmp}/$socket_folder"
    return 0
}
