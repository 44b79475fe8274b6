# KWin of the test's own, sourced by an end-to-end test after harness.sh: Plasma's
# compositor headless, with its X server (XWayland) and Plasma's usual frame
# (Breeze), on a session bus of its own, its settings in the sandbox.
# start_kwin sets kwin_display to the X display its XWayland serves; KWin
# chooses it by lock files, which the tests' own X servers keep (x_display.sh).

# KWin asks for a capability (CAP_SYS_RESOURCE) in its file's attributes; where
# the system's bounding set lacks it (a container) the file cannot be run at
# all, and a copy without the attribute is run instead.
kwin_program() {
    if kwin_wayland --help >/dev/null 2>&1; then
        command -v kwin_wayland
    else
        cp "$(command -v kwin_wayland)" "$sandbox/kwin_wayland"
        echo "$sandbox/kwin_wayland"
    fi
}

start_kwin() {
    local kwin log=$sandbox/kwin.log
    command -v kwin_wayland >/dev/null || fail "kwin_wayland is not installed"
    kwin=$(kwin_program)
    dbus-daemon --session --nofork --print-address=3 3>"$sandbox/kwin.bus" >/dev/null 2>&1 &
    kwin_bus_pid=$!
    at_exit 'kill "$kwin_bus_pid"; wait "$kwin_bus_pid"'
    poll 10000 test -s "$sandbox/kwin.bus" || fail "the session bus did not start"
    mkdir -p "$sandbox/config" "$sandbox/home"
    # The program KWin starts with its session says where XWayland listens.
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$sandbox/kwin.bus") XDG_RUNTIME_DIR=$sandbox \
        HOME=$sandbox/home XDG_CONFIG_HOME=$sandbox/config XDG_CACHE_HOME=$sandbox/cache \
        "$kwin" --virtual --xwayland --socket wayland-kwin --width 1024 --height 768 \
        --no-lockscreen --no-global-shortcuts --no-kactivities \
        "sh -c 'echo \$DISPLAY >$sandbox/kwin.display'" >"$log" 2>&1 &
    kwin_pid=$!
    at_exit 'kill "$kwin_pid"; wait "$kwin_pid"'
    poll 20000 test -s "$sandbox/kwin.display" || fail "KWin started no X server: $(tail -3 "$log")"
    kwin_display=$(cat "$sandbox/kwin.display")
    DISPLAY=$kwin_display poll 10000 window_manager_runs ||
        fail "KWin does not manage its X display: $(tail -3 "$log")"
}
