# A real screen reader on the test's accessibility bus: Orca, speaking through
# Speech Dispatcher and espeak-ng into ALSA's null device (no sound card), and
# what it spoke, read from its own log. Sourced by harness.sh; defines
# functions only.

# Starts Speech Dispatcher and Orca, both the test's own, stopped at its end,
# and waits until Orca has said that it runs. After use_accessibility_bus.
use_screen_reader() {
    [ "$program_kind" = linux ] || fail "a screen reader of the Linux program"
    local conf=$sandbox/speech-dispatcher
    mkdir -p "$conf/modules" "$sandbox/orca-home" "$sandbox/orca-settings"
    cp /etc/speech-dispatcher/modules/espeak-ng.conf "$conf/modules/"
    cat >"$conf/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
    export SPEECHD_ADDRESS=unix_socket:$sandbox/speech.sock
    XDG_RUNTIME_DIR=$sandbox speech-dispatcher --run-single --timeout 0 \
        --communication-method unix_socket --socket-path "$sandbox/speech.sock" \
        --config-dir "$conf" --log-dir "$sandbox" >"$sandbox/speech-dispatcher.out" 2>&1 &
    speech_pid=$!
    at_exit 'kill "$speech_pid"; wait "$speech_pid"'
    poll 10000 test -S "$sandbox/speech.sock" ||
        fail "Speech Dispatcher did not start: $(tail -3 "$sandbox/speech-dispatcher.out")"
    # Orca runs once a user, and looks for another by its process name: as
    # root it gets a process table of its own, so that tests run side by side.
    local own_processes=()
    if [ "$(id -u)" -eq 0 ]; then
        own_processes=(unshare --pid --fork --mount-proc --kill-child)
    elif pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "skipped: another Orca of this user runs, and Orca runs once a user"
        exit 77
    fi
    # Orca writes its log through a buffer, unless to a terminal: it writes
    # to one that script keeps, which writes each line out as it comes.
    spoken_log=$sandbox/orca.log
    HOME=$sandbox/orca-home XDG_RUNTIME_DIR=$sandbox GSETTINGS_BACKEND=memory \
        ${own_processes[@]+"${own_processes[@]}"} script --quiet --flush --return --command \
        "orca --user-prefs '$sandbox/orca-settings' --debug-file /dev/stdout" "$spoken_log" \
        </dev/null >"$sandbox/orca.out" 2>&1 &
    orca_pid=$!
    at_exit stop_screen_reader
    poll 30000 said_once 'Screen reader on' ||
        fail "Orca did not start: $(tail -3 "$sandbox/orca.out")"
}

# unshare ignores the signal to end; the first process of Orca's own table
# is ended by force, and the whole table with it.
stop_screen_reader() {
    local orca
    orca=$(pgrep -P "$orca_pid" || true)
    kill -KILL "${orca:-$orca_pid}" 2>/dev/null || true
    { wait "$orca_pid"; } 2>/dev/null || true
}

# Every line Orca has spoken, one a line, the keys it echoed included,
# without the period that ends a sentence (Orca 48 leaves off some) or a space.
spoken() {
    [ -e "$spoken_log" ] || return 0
    tr -d '\r' <"$spoken_log" |
        sed -n "/ SPEECH OUTPUT: '/{s/^.* SPEECH OUTPUT: '//; s/ *{.*$//; s/'\$//; s/ *\$//; s/\.\$//; p}"
}
said_once() { spoken | grep -qxF "$1"; }

# Marks the lines spoken so far: spoken_since prints what came after.
mark_spoken() { spoken_mark=$(spoken | wc -l); }
spoken_since() { spoken | tail -n +$((spoken_mark + 1)); }

# Waits up to 10 s (scaled) until the lines Orca spoke since the mark hold
# lines matching the extended regular expressions given, one after the
# other; fails saying what it spoke instead.
expect_spoken() {
    poll 10000 spoken_holds "$@" ||
        fail "Orca spoke '$(spoken_since | paste -sd / || true)', not '$(printf '%s\n' "$@" | paste -sd /)'"
    echo "Orca: '$(spoken_since | paste -sd /)'"
}
spoken_holds() {
    local said wanted i j
    mapfile -t said < <(spoken_since)
    for ((i = 0; i + $# <= ${#said[@]}; i++)); do
        j=$i
        for wanted in "$@"; do
            [[ "${said[j]}" =~ ^($wanted)$ ]] || continue 2
            j=$((j + 1))
        done
        return 0
    done
    return 1
}
