# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# What a blind user hears: the real screen reader, Orca, on a session of its
# own, its speech written as text to a log instead of sound. Driven by keys
# only, checked by what was spoken. Sourced by tests/e2e/run, which calls
# end_speech_session on exit.

# speech-dispatcher's generic module appending each text to @LOG@; Orca's
# settings with speech on and nothing else changed.
readonly screen_reader_config=$here/screen-reader

# Every process of the session, by its id, the last started last.
speech_pids=()
speech_env=()
speech_bus=
spoken_log=
spoken_from=1

# speech_start NAME COMMAND...: starts COMMAND in the session's environment.
speech_start() {
    local name=$1
    shift
    env "${speech_env[@]}" "$@" >"$speech_dir/$name.out" 2>&1 &
    speech_pids+=($!)
}

# Its children first, so that none is left to another parent: Orca's
# namespace holder ignores SIGTERM and ends when Orca does.
end_speech_process() {
    pkill -TERM -P "$1" 2>/dev/null
    kill "$1" 2>/dev/null
    until_true 2 not running "$1" || kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

end_speech_session() {
    local i
    for ((i = ${#speech_pids[@]} - 1; i >= 0; i--)); do
        end_speech_process "${speech_pids[i]}"
    done
    speech_pids=()
    # The AT-SPI bus launcher publishes its bus on the display; a later
    # program must not look for the bus that is gone.
    [ -n "${speech_dir:-}" ] && xprop -root -remove AT_SPI_BUS 2>/dev/null
    speech_dir=
}

has_line() {
    grep -qF -- "$2" "$1" 2>/dev/null
}

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Orca refuses to start while another of this user's processes is named orca,
# and its --replace would end that one; so where the user may, Orca gets a
# process namespace of its own, in which it is the only orca.
orca_command=()
choose_orca_command() {
    orca_command=(orca -u "$speech_dir/orca")
    if unshare --pid --fork --mount-proc true 2>/dev/null; then
        orca_command=(unshare --pid --fork --mount-proc --kill-child "${orca_command[@]}")
    elif pgrep -u "$(id -u)" -x orca >/dev/null; then
        note "another Orca of this user runs; this one will not start"
    fi
}

start_speech_session() {
    speech_dir=$work/speech
    mkdir -p "$speech_dir"/{home,config,data,cache,speechd/modules,speechd-log,orca}
    mkdir -m 700 "$speech_dir/runtime"
    spoken_log=$speech_dir/spoken.log
    : >"$spoken_log"
    local bus
    bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null) || return 1
    speech_pids+=("$(sed -n 2p <<<"$bus")")
    speech_bus=$(sed -n 1p <<<"$bus")
    speech_env=(HOME="$speech_dir/home" XDG_CONFIG_HOME="$speech_dir/config" XDG_DATA_HOME="$speech_dir/data"
        XDG_CACHE_HOME="$speech_dir/cache" XDG_RUNTIME_DIR="$speech_dir/runtime" GSETTINGS_BACKEND=memory
        DBUS_SESSION_BUS_ADDRESS="$speech_bus" LANG=C.UTF-8)

    speech_start at-spi /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1
    speech_start openbox openbox --sm-disable
    until_true 10 wm_running || return 1
    # With key repeat on, a slow screen reader turns one Tab into many.
    xset r off || return 1

    cp "$screen_reader_config/speech-dispatcher/speechd.conf" "$speech_dir/speechd/"
    cp "$screen_reader_config/speech-dispatcher/modules/textlog.conf" "$speech_dir/speechd/modules/"
    sed -i "s|@LOG@|$spoken_log|g; s|@SPDLOG@|$speech_dir/speechd-log|g" \
        "$speech_dir/speechd/speechd.conf" "$speech_dir/speechd/modules/textlog.conf"
    speech_start speechd speech-dispatcher --run-single --timeout 0 --config-dir "$speech_dir/speechd"
    until_true 10 test -S "$speech_dir/runtime/speech-dispatcher/speechd.sock" || return 1

    cp "$screen_reader_config/orca-prefs/user-settings.conf" "$speech_dir/orca/"
    choose_orca_command
    speech_start orca "${orca_command[@]}"
    until_true 20 has_line "$spoken_log" "Screen reader on."
}

# What Orca said since the last keys, as one line of text.
spoken_since() {
    tail -n +"$spoken_from" "$spoken_log" | cut -d '|' -f 2- | tr '\n' ' ' | tr -s ' '
}

said() {
    spoken_since | grep -qF -- "$1"
}

log_size() {
    stat -c %s "$spoken_log"
}

# Until Orca has said nothing for 0.4 s, at most 3 s.
until_quiet() {
    local size quiet=0
    size=$(log_size)
    for _ in $(seq 60); do
        sleep 0.05
        if [ "$(log_size)" = "$size" ]; then
            quiet=$((quiet + 1))
            [ "$quiet" -ge 8 ] && return 0
        else
            quiet=0
            size=$(log_size)
        fi
    done
}

# keys KEY...: presses each key, after what was said before it.
keys() {
    spoken_from=$(($(wc -l <"$spoken_log") + 1))
    local key
    for key in "$@"; do
        xdo key --delay 20 "$key"
        sleep 0.1
    done
}

# orca_keys KEY...: the keys with Orca's modifier, Insert, held.
orca_keys() {
    spoken_from=$(($(wc -l <"$spoken_log") + 1))
    xdo keydown Insert && xdo key --delay 20 "$@" && xdo keyup Insert
}

# heard TEXT: bounded wait for Orca to say TEXT after the last keys, then for it to finish.
heard() {
    if until_true 5 said "$1"; then
        until_quiet
        return 0
    fi
    note "Orca said: $(spoken_since)"
    return 1
}

# The log holds speech after speech-dispatcher's symbol tables: "1ª" is "1a"
# there and a colon comes with the word "colon".
orca_hears_the_window() {
    local folder=$work/spoken
    new_folder spoken
    printf '"casa","hogar","s"\r\n"alto","bajo","c"\r\n"mar","ola","r"\r\n' >"$folder/Datos.txt"

    # What Orca says from the start on.
    keys
    if ! DBUS_SESSION_BUS_ADDRESS=$speech_bus QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$folder" "$work/spoken.stderr"; then
        fail "the program shows its window beside Orca"
        return
    fi
    check "entering List1 at start says its selected pair whole" heard "casa, hogar, sinónimo"
    keys Down
    check "Down in List1 says the next pair whole, 'alto, bajo, lo contrario'" heard "alto, bajo, lo contrario"
    # Where Am I
    keys KP_Enter
    check "Where Am I in List1 gives the item and '2 of 3'" heard "alto, bajo, lo contrario. 2 of 3"
    keys Tab
    check "Tab into List2 says its selected pair" heard "alto, bajo, lo contrario"
    keys Tab
    check "Tab into List3 says its selected pair" heard "alto, bajo, lo contrario"

    keys Tab Tab Tab Tab Tab
    heard "Palabra 1a text" || note "Text1 was not reached"
    xdo type --delay 120 sol
    keys Tab
    heard "Palabra 2a text" || note "Text2 was not reached"
    xdo type --delay 120 luna
    until_quiet
    keys Menu Down
    check "the text box's context menu is Qt's, in Spanish ('Deshacer')" heard "Deshacer"
    keys Escape
    until_quiet

    keys Tab
    check "'<' tells the chosen type in its description" heard "Tipo anterior push button. Tipo elegido colon: r, relacionado"
    keys space
    check "'<' says the new type, 's, sinónimo'" heard "Tipo elegido colon: s, sinónimo"
    keys Tab
    check "'>' tells the chosen type in its description" heard "Tipo siguiente push button. Tipo elegido colon: s, sinónimo"
    keys space
    check "'>' says the new type, 'r, relacionado'" heard "Tipo elegido colon: r, relacionado"
    keys space
    check "'>' says the new type on each press, 'c, lo contrario'" heard "Tipo elegido colon: c, lo contrario"

    # Salir, List1
    keys Tab Tab
    check "Tab into List1 says its selected pair" heard "Palabra 1a. List with 3 items. alto, bajo, lo contrario"
    # List2, List3, Añadir
    keys Tab Tab Tab
    heard "Añadir push button" || note "Añadir was not reached"
    keys space
    check "Añadir says the pair added and the new count" heard "Añadido el par sol, luna. 4 pares."
    # Orca's key to read the title
    orca_keys KP_Enter
    check "the window's title is read with its unsaved changes in words" heard "Pares de palabras, cambios sin salvar"
    keys Tab space
    check "Eliminar says the pair deleted and the count left" heard "Eliminado el par alto, bajo. 3 pares."

    chmod a-w "$folder/Datos.txt"
    keys Tab space
    check "Salvar datos refused says so, the changes kept unsaved" heard "No se pudo salvar la lista, quedan cambios sin salvar."
    chmod u+w "$folder/Datos.txt"
    keys space
    check "Salvar datos says the list saved and its count" heard "Lista salvada, 3 pares."
    orca_keys KP_Enter
    check "after the save the title is read without unsaved changes" heard_title_without_changes
    keys Tab space
    check "Iniciar datos says the list reloaded and its count" heard "Lista recargada, 3 pares."
    stop_program
}

heard_title_without_changes() {
    heard "Pares de palabras" && ! said "cambios sin salvar"
}

orca_hears() {
    local missing=()
    for tool in orca speech-dispatcher openbox xset xprop /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        fail "the screen reader's session can start (missing: ${missing[*]}; packages orca, speech-dispatcher, openbox, x11-xserver-utils, x11-utils, at-spi2-core)"
        return
    fi
    if start_speech_session; then
        orca_hears_the_window
    else
        fail "Orca starts on a session of its own and says 'Screen reader on.'"
        for out in "$speech_dir"/*.out; do
            [ -s "$out" ] && note "$(basename "$out"): $(tail -n 2 "$out" | tr '\n' ' ')"
        done
    fi
    stop_program
    end_speech_session
}
