# A window's text read as a screen reader reads it: the Linux program's through
# AT-SPI, the Windows program's through MSAA under Wine. Sourced by harness.sh;
# defines functions only.

# The Linux program offers its windows to screen readers only on an
# accessibility bus, found through a session bus: both of the test's own,
# started by begin_test before the program starts and stopped at its end. Their
# sockets lie in the sandbox, which a program in another network namespace
# reaches too. Nothing to start for the Windows program: Wine answers MSAA
# itself.
use_accessibility_bus() {
    [ "$program_kind" = linux ] || return 0
    local started
    started=$(bounded dbus-daemon --session --fork --nopidfile \
        --address="unix:path=$sandbox/session-bus" --print-address=1 --print-pid=1 \
        2>"$sandbox/session-bus.log") ||
        fail "the session bus did not start: $(cat "$sandbox/session-bus.log")"
    session_bus_pid=$(sed -n 2p <<<"$started")
    at_exit 'kill "$session_bus_pid"'
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(head -1 <<<"$started")
    # The launcher keeps the accessibility bus's socket in its runtime directory.
    XDG_RUNTIME_DIR=$sandbox /usr/libexec/at-spi-bus-launcher --launch-immediately \
        >"$sandbox/accessibility-bus.log" 2>&1 &
    accessibility_bus_pid=$!
    at_exit 'kill "$accessibility_bus_pid"; wait "$accessibility_bus_pid"'
    # Asked only once it is there: a question before would have the session
    # bus start a launcher of its own.
    poll 10000 accessibility_bus_named ||
        fail "the accessibility bus launcher took no name: $(tail -3 "$sandbox/accessibility-bus.log")"
    # Switched on as a screen reader switches it on.
    poll 10000 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null 2>&1 ||
        fail "the accessibility bus did not start: $(tail -3 "$sandbox/accessibility-bus.log")"
    # Qt offers its windows only once a screen reader has said that it runs,
    # unless told to always.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

accessibility_bus_named() {
    bounded dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

# Prints the texts a screen reader finds in the window whose title is TITLE or
# matches it (an extended regular expression): the window's name, then each
# showing object's name and text, one a line. Waits up to 10 s (scaled) for
# the window, within the bound of any wait on the window system (bounded);
# fails saying what it found instead.
window_text() {
    local wait_ms
    wait_ms=$(scaled 10000)
    case "$program_kind" in
    wine)
        [ -n "${ACCESSIBLE_TREE:-}" ] ||
            { echo "no MSAA reader: ACCESSIBLE_TREE names none" >&2; return 1; }
        bounded "$WINE" "$ACCESSIBLE_TREE" --texts "$1" "$wait_ms" | tr -d '\r'
        ;;
    *)
        bounded /usr/bin/python3 "$here/harness/accessible_tree.py" --texts "$1" "$wait_ms"
        ;;
    esac
}
