# Under the window manager MANAGER (openbox, or KWin with its XWayland, as in a
# Plasma Wayland session), the frame, title bar included, is centred on the
# screen at every start, ten starts in a row, within 2 pixels; once moved,
# then minimized and restored, the window stays where it was put.
# Usage: window_centred_each_start.sh PROGRAM x11 MANAGER
source "$(dirname "$0")/harness.sh"
begin_test "$@"
source "$here/harness/kwin.sh"
[ "$program_kind" = linux ] || fail "a test of the Linux program"
manager=${3:-openbox}

case "$manager" in
openbox) start_openbox ;;
kwin)
    start_kwin
    export DISPLAY=$kwin_display
    runner=(env DISPLAY="$kwin_display" WAYLAND_DISPLAY=wayland-kwin "${runner[@]}")
    ;;
*) fail "no window manager '$manager'" ;;
esac

source "$here/harness/window_frame.sh"
at() { frame && [ "$frame_left" -eq "$1" ] && [ "$frame_top" -eq "$2" ]; }
minimized() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
shown() { ! minimized && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }

places=()
for start in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$settings"
    start_program
    window=$(wait_for_window '^Nelvane by Trobisk systems$')
    poll 10000 activated || fail "start $start: the first activation did not come"
    poll 5000 frame || fail "start $start: $manager gave the window no frame with a title bar"
    poll 5000 centred || fail "start $start: the frame is not centred: $margins (the window at $client_x,$client_y ${client_width}x$client_height, its frame's extents $extents; the starts before: ${places[*]})"
    places+=("$frame_left,$frame_top")
    [ "$start" -eq 10 ] && break
    close_window "$window"
    wait_for_exit
done
echo "the frame centred at ten starts in a row, at ${places[*]}: $margins"

# The frame where the manager has put it, read twice alike a tenth of a second apart.
settled() {
    local before
    frame || return 1
    before="$frame_left,$frame_top"
    sleep 0.1
    frame && [ "$frame_left,$frame_top" = "$before" ]
}

# Moved by the user, minimized and restored: it stays where it was put.
xdotool windowmove --sync "$window" 40 40 || true
poll 5000 settled || fail "the frame does not come to rest after the move"
moved_left=$frame_left moved_top=$frame_top
[ "$moved_left" -ne "${places[0]%,*}" ] || fail "the move did not arrive: the frame is at $frame_left,$frame_top"
xdotool windowminimize --sync "$window"
poll 5000 minimized || fail "$manager did not minimize the window"
xdotool windowactivate --sync "$window"
poll 5000 shown || fail "$manager did not restore the window"
poll 5000 settled || fail "the frame does not come to rest after the restore"
# Shown again, the window is exposed: the program's own handling of that is
# the unit test's (window_place_test); here the manager's part.
at "$moved_left" "$moved_top" ||
    fail "restored, the frame moved from $moved_left,$moved_top to $frame_left,$frame_top"
echo "moved to $moved_left,$moved_top, minimized and restored: it stays there"
close_window "$window"
wait_for_exit
