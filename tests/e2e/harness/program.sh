# The program under test: how it is started in the sandbox, stopped and
# awaited, where its settings file is, and what its timing and its files
# must show. A Windows program (.exe) runs under $WINE in a Wine prefix of the
# test's own, whose temporary directory holds its settings. Sourced; defines
# functions only.

# Sets program_kind (linux or wine), runner (the command that starts it),
# settings (its settings file, removed) and page_suffix (what the page opener
# is given after the address).
use_program() {
    case "$1" in
    *.exe)
        program_kind=wine
        # A prefix of the test's own, so that tests run side by side.
        if [ -n "${NELVANE_PREFIX_TEMPLATE:-}" ]; then
            bash "$here/harness/wine_prefix.sh" "$NELVANE_PREFIX_TEMPLATE" "$sandbox/prefix"
            export WINEPREFIX=$sandbox/prefix
        fi
        # Wine keeps its server where TMPDIR says: the program shares the
        # test's, and so does every other Windows program the test runs beside it.
        runner=("${WINE:?}" "$1")
        wineserver=${WINESERVER:-$(dirname "$WINE")/wineserver64}
        [ -x "$wineserver" ] || wineserver=wineserver
        settings="$(bash "$here/../wine/temp_directory.sh")/nelvane.ini"
        page_suffix=/ # Wine's browser launcher writes the root path out
        ;;
    *)
        program_kind=linux
        runner=(env TMPDIR="$sandbox/tmp" given-environment "$1")
        settings="$sandbox/tmp/nelvane.ini"
        page_suffix=
        ;;
    esac
    rm -rf "$settings"
}

start_program() {
    PATH="$sandbox/bin:$PATH" XDG_RUNTIME_DIR="$sandbox" "${runner[@]}" &
    pid=$!
    started=$(date +%s%N)
}

# A wineserver whose program was killed may keep the next window from being
# activated: the next start gets a fresh one.
stop_program() {
    kill "${pid:-}" 2>/dev/null || true
    if [ "${program_kind:-}" = wine ]; then
        "$wineserver" -k 2>/dev/null || true
        "$wineserver" -w 2>/dev/null || true
    fi
}

program_ended() { ! kill -0 "$pid" 2>/dev/null; }

# Waits for the program to end by itself; sets exited to when (ns), and ran to
# the ms since $1 (ns; default: the start).
wait_for_exit() {
    local status=0
    poll 15000 program_ended || fail "the program did not end by itself"
    exited=$(date +%s%N)
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
    ran=$(((exited - ${1:-$started}) / 1000000))
}

# The first activation reads the host, shows it, then reads Auto, which adds
# its line to a file without one: the activation has done its part once the
# line is there.
activated() {
    grep -aq '^Auto=' "$settings" 2>/dev/null
}

# When the window closed (ns): when the settings file was written at the
# close, which comes before whatever the system does to take the window and the
# process away (Wine without a window manager takes seconds).
close_time() {
    stat -c %.9Y "$settings" | tr -d .
}

# After wait_for_exit: the window closed 4000 ms after the lookup finished. EARLIEST
# (ns) is a moment no later than the lookup's end, LATEST (ns) one no earlier
# (or the last one the test sees); the next two arguments name them. The lower
# bound is tight; the upper one allows this machine's slowness.
expect_closed_4000_ms_after() {
    local earliest=$1 latest=$2 closed from_earliest from_latest most
    closed=$(close_time)
    from_earliest=$(((closed - earliest) / 1000000))
    from_latest=$(((closed - latest) / 1000000))
    most=$((4000 + $(scaled 1500)))
    [ "$from_earliest" -ge 3950 ] || fail "closed $from_earliest ms after $3, before its 4000 ms"
    [ "$from_latest" -le "$most" ] || fail "closed $from_latest ms after $4 ($most ms at the most here)"
    echo "closed $from_earliest ms after $3, $from_latest ms after $4"
}

expect_bytes() {
    local expected actual
    expected=$(printf "$2" | od -An -c)
    actual=$(od -An -c "$1")
    [ "$expected" = "$actual" ] || fail "$1 holds$actual instead of$expected"
}

holds_bytes() { [ "$(od -An -c "$1" 2>/dev/null)" = "$2" ]; }

# Waits until FILE holds the bytes of the printf format FORMAT.
wait_for_bytes() {
    poll 10000 holds_bytes "$1" "$(printf "$2" | od -An -c)" || expect_bytes "$1" "$2"
}
