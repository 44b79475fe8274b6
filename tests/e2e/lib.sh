# Helpers for driving the real program on an X display; sourced by each end-to-end test.
# Each test runs in a sandbox: its own temporary directory and an xdg-open that only logs.
# A Windows program (.exe) runs under $WINE in $WINEPREFIX, whose own temporary
# directory holds its settings.
# A failing step prints what failed and what the test saw, under set -e too:
# the ERR trap names the step, and fail() the test's own reason.
set -eEuo pipefail

# Without a display the test runs itself again on a virtual one.
if [ -z "${DISPLAY:-}" ]; then
    exec bash "$(dirname "${BASH_SOURCE[0]}")/x_display.sh" bash "$0" "$@"
fi

program=$1
# The desktop session the Linux program runs in (see use_session).
session=${2:-x11}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/resolver_namespace.sh"
source "$here/x_number_turn.sh"
source "$here/window_text.sh"
sandbox=$(mktemp -d)
stop_program() { kill "${pid:-}" 2>/dev/null || true; }
stop_resolver() { :; }
# What a test adds to the clean-up at its end, run first (see at_exit).
exit_steps=()
at_exit() { exit_steps+=("$1"); }
clean_up() {
    local step
    for step in "${exit_steps[@]}"; do eval "$step" || true; done
    stop_program
    stop_resolver
    rm -rf "$sandbox"
}
trap clean_up EXIT
mkdir -p "$sandbox/bin" "$sandbox/tmp"
# The opener logs each page and, apart, when it was asked for it and the
# environment it was given.
cat >"$sandbox/bin/xdg-open" <<STUB
#!/bin/sh
date +%s%N >>"$sandbox/opened.times"
env >"$sandbox/opened.env"
printf '%s\n' "\$*" >>"$sandbox/opened.log"
STUB
# What the program itself is given, in the same way.
cat >"$sandbox/bin/given-environment" <<STUB
#!/bin/sh
env >"$sandbox/given.env"
exec "\$@"
STUB
chmod +x "$sandbox/bin/xdg-open" "$sandbox/bin/given-environment"
case "$program" in
*.exe)
    program_kind=wine
    # A prefix of the test's own, so that tests run side by side.
    if [ -n "${NELVANE_PREFIX_TEMPLATE:-}" ]; then
        bash "$here/wine_prefix.sh" "$NELVANE_PREFIX_TEMPLATE" "$sandbox/prefix"
        export WINEPREFIX=$sandbox/prefix
    fi
    # Wine keeps its server where TMPDIR says: the program shares the test's,
    # and so does every other Windows program the test runs beside it.
    runner=("${WINE:?}" "$program")
    # A wineserver whose program was killed may keep the next window from being
    # activated: the next test gets a fresh one.
    wineserver=${WINESERVER:-$(dirname "$WINE")/wineserver64}
    [ -x "$wineserver" ] || wineserver=wineserver
    stop_program() {
        kill "${pid:-}" 2>/dev/null || true
        "$wineserver" -k 2>/dev/null || true
        "$wineserver" -w 2>/dev/null || true
    }
    settings="$(bash "$here/../wine/temp_directory.sh")/nelvane.ini"
    rm -rf "$settings"
    page_suffix=/ # Wine's browser launcher writes the root path out
    # Without a window manager Wine keeps the keyboard on the main window: click the box's OK.
    close_box() {
        sleep 1 # the box takes input only once Wine has finished showing it
        eval "$(xdotool getwindowgeometry --shell "$1")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 18)) sleep 0.3 click 1
    }
    ;;
*)
    program_kind=linux
    runner=(env TMPDIR="$sandbox/tmp" given-environment "$program")
    settings="$sandbox/tmp/nelvane.ini"
    page_suffix=
    close_box() {
        xdotool windowfocus --sync "$1"
        xdotool key Return
    }
    ;;
esac

# Fails the test: says why, then what it saw, once (a step inside a command
# substitution has reported for its caller).
fail() {
    trap - ERR
    echo "FAIL: $*" >&2
    if [ ! -e "$sandbox/reported" ]; then
        : >"$sandbox/reported"
        report_what_it_saw >&2 || true
    fi
    exit 1
}
# A command that fails under set -e ends the test saying which it was, and
# where: its line, and the line of each function call that led there.
step_failed() {
    local status=$1 why where i
    [ "$BASH_SUBSHELL" -eq 0 ] || return 0 # its caller's step says it
    [ ! -e "$sandbox/reported" ] || exit "$status"
    why="status $status"
    [ "$status" -ne 124 ] || why="timed out"
    where="$(basename "${BASH_SOURCE[1]}") line $3"
    for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do
        where+=" in ${FUNCNAME[i]}, from $(basename "${BASH_SOURCE[i + 1]}") line ${BASH_LINENO[i]}"
    done
    fail "$2 ($why) at $where"
}
trap 'step_failed $? "$BASH_COMMAND" "$LINENO"' ERR

# What the test saw, for its failure: the displays' windows, the keyboard and
# the pointer, the screen kept beside the test's output, the program's window
# as a screen reader reads it, and the files the program and its resolver wrote.
report_what_it_saw() {
    local kept=$PWD/$(basename "$0" .sh)-$session
    echo "what the test saw:"
    [ -z "${display_pid:-}" ] || kill -CONT "$display_pid" 2>/dev/null || true
    echo "  the program (process ${pid:-none}): $(if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then echo running; else echo not running; fi)"
    bounded python3 "$here/what_it_saw.py" "$kept-screen.png" "${pid:-}" || true
    if [ -n "${xwayland_display:-}" ]; then
        DISPLAY=$xwayland_display bounded python3 "$here/what_it_saw.py" "$kept-xwayland.png" \
            "${pid:-}" || true
    fi
    local window=${window:-${window_id:-}}
    if [ -n "$window" ]; then
        echo "  the window $window reads: '$(window_text "$(xdotool getwindowname "$window")" 2>&1 | paste -sd / || true)'"
    fi
    if [ -f "$settings" ]; then
        echo "  the settings file: $(head -c 200 "$settings" | od -An -c | tr -s ' \n' ' ')"
    else
        echo "  the settings file: none"
    fi
    local file
    for file in "$sandbox/opened.log" "${dns_log:-}" "${weston_pid:+$sandbox/weston.log}"; do
        [ -n "$file" ] || continue
        if [ -s "$file" ]; then
            echo "  $(basename "$file"), its last lines:"
            tail -5 "$file" | cut -c 1-200 | cat -v | sed 's/^/    /'
        else
            echo "  $(basename "$file"): none, or empty"
        fi
    done
    if [ -n "${protocol_log:-}" ]; then
        echo "  the program's last pointer events:"
        pointer_lines | tail -4 | sed 's/^/    /'
    fi
}

# Runs a command that waits on the window system, for 20 s at the most
# (scaled): an X server that does not answer or an event that never comes
# fails the step (status 124) instead of holding the test until its time-out.
bounded() {
    timeout -k 2 "${bound_seconds:-20}" "$@"
}
xdotool() { bounded xdotool "$@"; }
xprop() { bounded xprop "$@"; }
xwininfo() { bounded xwininfo "$@"; }
xmodmap() { bounded xmodmap "$@"; }
xrdb() { bounded xrdb "$@"; }

# Saves a screenshot of WINDOW (an id, or root) to FILE (.png or .ppm);
# fails, saying why, when the window is gone or not on the screen.
screenshot() {
    bounded python3 "$here/screenshot.py" "$@"
}

# The desktop session of the Linux program: "x11", the X display the tests run
# on; or a Wayland compositor of the test's own (weston), nested in that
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
    # No animations: a screenshot shows the windows as they are, not on
    # their way in or out.
    printf '[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n' \
        >"$sandbox/weston.ini"
    # Its X server chooses its number while no other X server of the run's
    # takes one (see x_number_turn.sh).
    local xwayland=
    [[ " $* " != *" --xwayland "* ]] || xwayland=yes
    [ -z "$xwayland" ] || take_x_number_turn || fail "no turn to choose an X display number"
    # Its screen leaves the X display's bottom rows free: the pointer can leave
    # weston's window there and enter it again (see click_on_weston).
    XDG_RUNTIME_DIR=$sandbox weston --backend="$backend-backend.so" --shell="$shell-shell.so" \
        --use-pixman --config="$sandbox/weston.ini" --idle-time=0 --width=1024 \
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
        xwayland_display=$(python3 "$here/listening_display.py" "$weston_pid") ||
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

# Gives each KEYSYM a key of its own on the X display, to be typed by name
# with "xdotool key" once the program runs: typing a letter that has no key
# would change the keyboard map while the program reads its keys, and a
# program slow to take the change reads another letter. Put back at the end.
map_keys() {
    local keysym keycode
    for keysym in "$@"; do
        keycode=$(xmodmap -pke | awk '$3 == "=" && NF == 3 { print $2 }' | tail -1)
        [ -n "$keycode" ] || fail "no key left for $keysym"
        xmodmap -e "keycode $keycode = $keysym"
        at_exit "xmodmap -e 'keycode $keycode ='"
    done
}

# Where the window lies on weston's screen: sets window_left, window_top,
# window_width and window_height (with the title bar Qt draws); fails when
# there is no window.
locate_on_weston() {
    screenshot "$weston_window" "$sandbox/weston.ppm" &&
        read -r window_left window_top window_width window_height \
            < <(python3 "$here/window_on_screen.py" "$sandbox/weston.ppm")
}

# Clicks at X Y of the window that locate_on_weston found, in its own
# pixels, and checks that the program took the click there: run with
# program_logs_protocol, it logs the pointer's events. weston does not take
# X's pointer position as it is but moves its own pointer by the difference
# between two X motion events, so that its pointer may stand anywhere when a
# click begins (a first motion lost at its start, a drag out of its window):
# it takes X's position only when the pointer enters its window. So the
# pointer leaves weston's window first, below weston's screen, and enters it
# on the point.
click_on_weston() {
    local buttons
    point_on_weston "$1" "$2"
    buttons=$(pointer_buttons)
    xdotool click 1
    poll 5000 pointer_buttons_beyond "$buttons" ||
        input_went_elsewhere "the click at $1,$2 reached the program's window but no button came"
}

# Moves the pointer to X Y of the window, as click_on_weston does, and checks
# that the program has it there.
point_on_weston() {
    local x=$1 y=$2
    xdotool mousemove $((window_left + x)) $((weston_height + 60)) \
        mousemove --window "$weston_window" $((window_left + x)) $((window_top + y))
    poll 5000 pointer_at "$x" "$y" ||
        input_went_elsewhere "the pointer did not reach $x,$y of the program's window"
}

# The program's Wayland protocol log, from the start of its last run.
program_logs_protocol() {
    runner=(env WAYLAND_DEBUG=1 "${runner[@]}")
    protocol_log=$sandbox/protocol.log
}

# The pointer events the program has logged, each line whole (it may be
# writing one as the test reads). The log names an object wl_pointer@17 up to
# libwayland 1.22 and wl_pointer#17 from 1.23 on.
pointer_lines() { grep 'wl_pointer[@#][0-9]*\.[a-z]*(.*)$' "$protocol_log" || true; }
pointer_events() { pointer_lines | wc -l; }

# Where the program's pointer entered or moved, after its first SKIP pointer events.
pointer_positions() { pointer_lines | tail -n +$(($1 + 1)) | positions_of; }
positions_of() {
    sed -n 's/.*wl_pointer[@#][0-9]*\.\(enter\|motion\)(.*, \([-0-9.]*\), \([-0-9.]*\)).*/\2 \3/p'
}

# Whether a position of LINES ("x y") is X Y, to a pixel.
position_among() {
    awk -v x="$1" -v y="$2" '{ dx = $1 - x; dy = $2 - y; if (dx * dx <= 1 && dy * dy <= 1) found = 1 }
        END { exit !found }' <<<"$3"
}

# The program has the pointer at X Y now: its last enter, motion or leave is
# an enter or a motion there.
pointer_at() {
    local last
    last=$(pointer_lines | { grep -E '\.(enter|motion|leave)\(' || true; } | tail -1 | positions_of)
    position_among "$1" "$2" "$last"
}

# How many presses of the first button the program has seen; more than COUNT.
pointer_buttons() { pointer_lines | grep -c '\.button(.*, 1)$' || true; }
pointer_buttons_beyond() { [ "$(pointer_buttons)" -gt "$1" ]; }

# Fails saying where the pointer was instead: the program's last pointer
# events, and weston's screen, kept beside the test's output.
input_went_elsewhere() {
    local kept=$PWD/$(basename "$0" .sh)-$session-weston.png last
    last=$(pointer_lines | tail -4 | sed 's/^/    /')
    screenshot "$weston_window" "$kept" || kept="(no screenshot)"
    fail "$1; the program's last pointer events:
${last:-    none: the pointer never reached its window}
  weston's screen with its pointer: $kept"
}

# The program's environment reached the page opener as the program was given
# it: nothing of the program's own choices (its display, say) passes on to the
# browser. Linux only: Wine gives a Windows program an environment of its own.
expect_opener_environment_as_given() {
    [ "$program_kind" = linux ] || return 0
    wait_for_file "$sandbox/opened.env"
    diff <(sort "$sandbox/given.env") <(sort "$sandbox/opened.env") >&2 ||
        fail "the page opener's environment is not the one the program was given"
}

# How much slower this machine is now than a quiet native one (see
# measure_slowness.sh), measured right before the test, as the load changes
# over a long run: upper time bounds and waits grow with it.
bash "$here/measure_slowness.sh" "$sandbox/slowness" "$program_kind" >/dev/null
slowness=$(cat "$sandbox/slowness")
echo "this machine's slowness: $slowness"

# MS milliseconds scaled by the slowness.
scaled() {
    awk -v ms="$1" -v factor="${slowness:-1}" 'BEGIN { printf "%d", ms * factor }'
}
bound_seconds=$(($(scaled 20000) / 1000))

# Polls CONDITION (a command) every 0.1 s for up to MS milliseconds, scaled.
poll() {
    local deadline=$(($(date +%s%N) + $(scaled "$1") * 1000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

start_program() {
    PATH="$sandbox/bin:$PATH" XDG_RUNTIME_DIR="$sandbox" "${runner[@]}" &
    pid=$!
    started=$(date +%s%N)
}

window_shown() {
    window_id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$window_id" ]
}

# Prints the id of the first window whose title matches, waiting up to 20 s (scaled).
wait_for_window() {
    poll 20000 window_shown "$1" || fail "no window named '$1'"
    echo "$window_id"
}

# Waits for the main window and its first activation (which writes the
# settings file), then gives it the keyboard; prints the window's id. Wine
# without a window manager may leave the keyboard elsewhere.
wait_for_input() {
    local window
    case "$session" in
    x11) window=$(wait_for_window '^Nelvane by Trobisk systems$') ;;
    *) window=$weston_window ;; # weston gives the keys to the window it activated
    esac
    # Where an X server answers, the window is there, even in a Wayland session.
    if [ "$session" = xwayland ]; then
        window_id=$(DISPLAY=$xwayland_display wait_for_window '^Nelvane by Trobisk systems$')
        DISPLAY=$xwayland_display expect_programs_window "$window_id"
        ! window_shown '^Nelvane by Trobisk systems$' ||
            fail "the program's window is on the tests' own X display $DISPLAY, not on XWayland's $xwayland_display, where the keys go"
    elif [ "$session" = x11 ]; then
        expect_programs_window "$window"
    fi
    poll 10000 activated || fail "the first activation did not finish"
    if [ "$session" = x11 ]; then
        xdotool windowfocus "$window"
    else
        xdotool windowfocus --sync "$window"
    fi
    poll 5000 keyboard_on "$window" || keyboard_went_elsewhere "$window"
    echo "$window"
}

# WINDOW, on the display DISPLAY names, is the program's own: the keys the
# test gives there reach the program, not a window of the same name that
# another program (or the program on another X server) shows.
expect_programs_window() {
    local owner
    owner=$(xprop -id "$1" _NET_WM_PID | sed -n 's/.* = //p')
    [ -n "$owner" ] || fail "window $1 on $DISPLAY names no process"
    descends_from "$owner" "$pid" ||
        fail "window $1 on $DISPLAY is process $owner's ($(tr '\0' ' ' </proc/"$owner"/cmdline 2>/dev/null)), not the program's ($pid)"
}
# Whether process PID is process ANCESTOR or runs under it.
descends_from() {
    local process=$1
    while [ "$process" -gt 1 ]; do
        [ "$process" -ne "$2" ] || return 0
        process=$(sed 's/.*) [A-Za-z] \([0-9]*\).*/\1/' "/proc/$process/stat" 2>/dev/null) || return 1
        [ -n "$process" ] || return 1
    done
    return 1
}

# The X display gives its keys to WINDOW (or to a window inside it).
keyboard_on() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [ "$focused" = "$1" ] || xwininfo -tree -id "$1" 2>/dev/null | grep -q "^ *$(printf '0x%x' "$focused") "
}

keyboard_went_elsewhere() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null || echo none)
    fail "the keyboard is on X window $focused ('$(xdotool getwindowname "$focused" 2>/dev/null)'), not on $1 ('$(xdotool getwindowname "$1" 2>/dev/null)')"
}

# The first activation reads the host, shows it, then reads Auto, which adds
# its line to a file without one: the activation has done its part once the
# line is there.
activated() {
    grep -aq '^Auto=' "$settings" 2>/dev/null
}

wait_for_file() {
    poll 10000 test -s "$1" || fail "$1 never appeared"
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

# When the opener was first asked for a page (ns).
page_request_time() {
    head -1 "$sandbox/opened.times"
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

expect_opened() {
    wait_for_file "$sandbox/opened.log"
    [ "$(cat "$sandbox/opened.log")" = "$1$page_suffix" ] || fail "opened $(cat "$sandbox/opened.log")"
}

# The error box shows at start-up, its text as a screen reader reads it
# matching the pattern (an extended regular expression of one of its lines,
# if given); after it is closed the window is there for the user, and no page
# has opened.
expect_error_box_at_start() {
    local box text
    box=$(wait_for_window '^Nelvane$')
    expect_programs_window "$box"
    if [ -n "${1:-}" ]; then
        text=$(window_text '^Nelvane$' 2>"$sandbox/box.err") ||
            fail "the error box could not be read: $(cat "$sandbox/box.err")"
        grep -qE "$1" <<<"$text" || fail "the error box reads '$(paste -sd / <<<"$text")', not '$1'"
        echo "the error box reads: $(paste -sd / <<<"$text")"
    fi
    close_box "$box"
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name '^Nelvane$' 2>/dev/null)" ] && break
        sleep 0.1
    done
    [ -z "$(xdotool search --onlyvisible --name '^Nelvane$' 2>/dev/null)" ] ||
        fail "the error box stayed"
    wait_for_window '^Nelvane by Trobisk systems$' >/dev/null
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "the program ended after the error box"
    [ ! -e "$sandbox/opened.log" ] || fail "a page opened: $(cat "$sandbox/opened.log")"
}

holds_bytes() { [ "$(od -An -c "$1" 2>/dev/null)" = "$2" ]; }

# Waits until FILE holds the bytes of the printf format FORMAT.
wait_for_bytes() {
    poll 10000 holds_bytes "$1" "$(printf "$2" | od -An -c)" || expect_bytes "$1" "$2"
}

# Asks a window to close, as its title bar's close button does.
close_window() {
    bounded python3 "$here/close_window.py" "$1"
}

# Lines of opened.log so far.
pages_opened() {
    if [ -e "$sandbox/opened.log" ]; then wc -l <"$sandbox/opened.log"; else echo 0; fi
}

# The program will run in a network namespace of its own, whose only name
# server is the tests' DNS server answering as the zone lines given say:
# "NAME 0|held [ADDRESS ...]" (no address: NXDOMAIN; held: the answer waits
# for release_answer). Needs root; a test run without it is skipped. The
# server logs each question and each answer to $dns_log.
use_test_resolver() {
    [ "$(id -u)" -eq 0 ] || { echo "skipped: a network namespace needs root"; exit 77; }
    netns=nelvane-e2e-$$
    dns_log=$sandbox/dns.log
    printf '%s\n' "$@" >"$sandbox/zone"
    stop_resolver() { stop_resolver_namespace "$netns"; }
    local reason
    reason=$(usable_namespace "$netns") ||
        { echo "skipped: a program cannot run in a network namespace here: $reason"; exit 77; }
    start_resolver_namespace "$netns" "$sandbox/zone" "$dns_log" || fail "the DNS server did not start"
    runner=(ip netns exec "$netns" "${runner[@]}")
}

# The DNS server sends the answers it holds for NAME, and answers it at once from now on.
release_answer() {
    echo "$1" >"$dns_log.release"
    poll 10000 grep -q "^answered $1 A " "$dns_log" || fail "the answer for $1 was not sent"
}

# How often the DNS server has been asked for NAME.
questions_for() {
    grep -c "^$1 A " "$dns_log" || true
}

# The questions for the tests' own names (*.test), whatever else the system asks.
questions_for_test_names() {
    grep -cE '^[^ ]+\.test [A-Z]+ ' "$dns_log" || true
}

# When the DNS server was first asked for NAME, in seconds since the epoch.
question_time() {
    awk -v name="$1" '$1 == name && $2 == "A" { print $3; exit }' "$dns_log"
}

# When the DNS server first answered NAME (ns).
answer_time() {
    awk -v name="$1" '$1 == "answered" && $2 == name && $3 == "A" { printf "%.0f", $4 * 1e9; exit }' "$dns_log"
}

# Stops the X server, and so every program's drawing and input, until thaw_display.
# Only the server the tests started is theirs to pause.
freeze_display() {
    display_pid=${NELVANE_X_SERVER_PID:-}
    [ -n "$display_pid" ] || { echo "skipped: the X display is not the tests' own"; exit 77; }
    kill -STOP "$display_pid"
    at_exit thaw_display
}
thaw_display() {
    kill -CONT "$display_pid"
}

# Waits until the DNS server has been asked for NAME.
wait_for_question() {
    poll 10000 grep -q "^$1 A " "$dns_log" 2>/dev/null || fail "nobody asked for $1"
}

# The session is the test's second argument, if any.
use_session
