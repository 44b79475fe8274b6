# The desktop session the Linux program runs in: the tests' X display itself,
# or a Wayland compositor of the test's own (weston), with or without its X
# server; and a window manager of the test's own. Sourced; defines functions
# only.
source "$here/harness/x_number_turn.sh"

# Starts the session SESSION names (see begin_test) and has the program run in
# it: "x11", the X display the tests run on; or weston, nested in that
# display so that xdotool's keys and clicks reach it: "xwayland" (weston's X
# server, with WAYLAND_DISPLAY set as well, as in a Wayland session), "wayland"
# (native, no DISPLAY); or headless, where no window is ever activated:
# "unfocused" (native), "stale-x" (the same, with a DISPLAY left over from an
# X session that has ended), "kiosk" (native, every window made full-screen).
use_session() {
    case "$session" in
    x11) return ;;
    xwayland) start_weston x11 desktop --xwayland ;;
    wayland) start_weston x11 desktop ;;
    unfocused | stale-x) start_weston headless desktop ;;
    kiosk) start_weston headless kiosk ;;
    *) fail "no session '$session'" ;;
    esac
    case "$session" in
    xwayland) runner=(env DISPLAY="$xwayland_display" WAYLAND_DISPLAY=wayland-e2e "${runner[@]}") ;;
    stale-x) runner=(env DISPLAY="$(unused_x_display)" WAYLAND_DISPLAY=wayland-e2e "${runner[@]}") ;;
    *) runner=(env -u DISPLAY WAYLAND_DISPLAY=wayland-e2e "${runner[@]}") ;;
    esac
}

weston_height=640 # of the X display's 768 rows

# Starts weston with BACKEND (x11: in a window on the tests' X display) and
# SHELL, and any further options, its socket in the program's runtime directory.
start_weston() {
    local backend=$1 shell=$2 log=$sandbox/weston.log
    shift 2
    # Its debug protocol (--debug) says where it shows the program's window
    # (see locate_on_weston). No animations: a screenshot shows the windows
    # as they are, not on their way in or out.
    printf '[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n' \
        >"$sandbox/weston.ini"
    # Its X server chooses its number while no other weston of the run's
    # chooses one (see x_number_turn.sh).
    local xwayland=
    [[ " $* " != *" --xwayland "* ]] || xwayland=yes
    [ -z "$xwayland" ] || take_x_number_turn || fail "no turn to choose an X display number"
    # Its screen leaves the X display's bottom rows free: the pointer can leave
    # weston's window there and enter it again (see click_on_weston).
    XDG_RUNTIME_DIR=$sandbox weston --backend="$backend-backend.so" --shell="$shell-shell.so" \
        --use-pixman --debug --config="$sandbox/weston.ini" --idle-time=0 --width=1024 \
        --height="$weston_height" --socket=wayland-e2e "$@" >"$log" 2>&1 9>&- &
    weston_pid=$!
    at_exit 'kill "$weston_pid"; wait "$weston_pid"'
    if [ -n "$xwayland" ]; then
        poll 10000 grep -q 'xserver listening on display' "$log" || fail "weston started no X server"
        end_x_number_turn
    fi
    poll 10000 test -S "$sandbox/wayland-e2e" || fail "weston did not start: $(tail -3 "$log")"
    if [ "$backend" = x11 ]; then
        poll 10000 weston_window_shown || fail "weston shows no window"
        xdotool windowmove --sync "$weston_window" 0 0
        # The keyboard first, so that the window weston activates has it with the activation.
        xdotool windowfocus --sync "$weston_window"
    fi
    if [ -n "$xwayland" ]; then
        # Where it really listens, not what its log says: should another X
        # server hold the number too, a program may reach either.
        xwayland_display=$(python3 "$here/harness/listening_display.py" "$weston_pid") ||
            fail "weston's X server has no display of its own; its log says: $(grep 'xserver listening' "$log")"
    fi
}

# A window manager of the test's own (openbox), its settings and cache in the
# sandbox: it frames, stacks and activates windows as a desktop does.
start_openbox() {
    XDG_CONFIG_HOME=$sandbox/config XDG_CACHE_HOME=$sandbox/cache openbox --sm-disable \
        >"$sandbox/openbox.log" 2>&1 &
    openbox_pid=$!
    at_exit 'kill "$openbox_pid"; wait "$openbox_pid"'
    poll 10000 window_manager_runs || fail "openbox did not start: $(tail -3 "$sandbox/openbox.log")"
}
# Docks LEFT pixels wide down the screen's left edge and BOTTOM pixels high
# along its bottom, keeping that room from other windows, as a desktop's
# panels do; under a window manager that honours them (after start_openbox)
# the work area is the rest, which it waits for.
start_panels() {
    local WIDTH HEIGHT SCREEN expected
    /usr/bin/python3 "$here/harness/panels.py" "$1" "$2" >"$sandbox/panels.log" 2>&1 &
    panels_pid=$!
    at_exit 'kill "$panels_pid"; wait "$panels_pid"'
    eval "$(xdotool getdisplaygeometry --shell)"
    expected="$1, 0, $((WIDTH - $1)), $((HEIGHT - $2))"
    poll 10000 work_area_is "$expected" ||
        fail "the work area is '$(xprop -root _NET_WORKAREA)', not $expected: $(tail -3 "$sandbox/panels.log")"
}
work_area_is() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q " = $1\(,\|\$\)"; }

# The root window keeps the check window of a manager that has ended (an
# earlier test's on the same display): the manager runs when that window is
# there and names itself, as a running manager's does. A program that maps its
# window while openbox is still starting may never be shown.
window_manager_runs() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] &&
        xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check\$"
}

# Weston names its window by the newer property only, which xdotool matches by class.
weston_window_shown() {
    weston_window=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -1) &&
        [ -n "$weston_window" ]
}

# A display name no X server answers at.
unused_x_display() {
    local number=90
    while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
        number=$((number - 1))
    done
    echo ":$number"
}
