# Under a window manager (openbox), an error that comes while the user works in
# another window (the close's save failing at the end of the countdown) comes
# in a box of the main window's own: transient for it, stacked above it, and
# the main window asks for the user's attention. With the main window in
# front, the box comes the same, and nothing asks for attention.
# The attention is read on the Linux program only: the Windows program flashes
# its taskbar button, which Wine 8 does not hand on to the X window manager.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
start_openbox

# The X window ids of a property's value, in decimal; none where it is not set.
window_ids() { xprop "$@" | { grep -o '0x[0-9a-f]*' || true; } | while read -r id; do echo $((id)); done; }
asks_for_attention() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }

for where in elsewhere in-front; do
    rm -rf "$settings" "$sandbox/opened.log"
    start_program
    window=$(wait_for_input)
    # The first activation has written the settings: a directory takes the
    # file's place, so that the close cannot save.
    rm -f "$settings"
    mkdir "$settings"
    xdotool type --delay 20 127.0.0.1
    xdotool key Tab Tab space
    expect_opened http://127.0.0.1
    if [ "$where" = elsewhere ]; then
        xmessage -title "another program" "another program" &
        other_pid=$!
        at_exit 'kill "$other_pid" 2>/dev/null'
        other=$(wait_for_window '^another program$')
        xdotool windowactivate --sync "$other"
        [ "$(window_ids -root _NET_ACTIVE_WINDOW)" = "$other" ] || fail "the other window is not active"
    fi

    box=$(wait_for_window '^Nelvane$')
    expect_programs_window "$box"
    managed() { window_ids -root _NET_CLIENT_LIST_STACKING | grep -qx "$box"; }
    poll 5000 managed || fail "$where: the window manager did not take the box in"
    owner=$(window_ids -id "$box" WM_TRANSIENT_FOR)
    [ "$owner" = "$window" ] ||
        fail "$where: the box is transient for '$owner', not for the main window $window"
    stacking=$(window_ids -root _NET_CLIENT_LIST_STACKING | tr '\n' ' ')
    [[ " $stacking" == *" $window "*"$box "* ]] ||
        fail "$where: the box $box is not stacked above the main window $window (bottom to top: $stacking)"
    if [ "$program_kind" = wine ]; then
        :
    elif [ "$where" = elsewhere ]; then
        poll 5000 asks_for_attention "$window" ||
            fail "the main window does not ask for attention: its $(xprop -id "$window" _NET_WM_STATE), the box's $(xprop -id "$box" _NET_WM_STATE)"
    else
        ! asks_for_attention "$window" || fail "the main window asks for attention while in front"
    fi
    echo "$where: the box is the main window's, above it"
    # The window manager gives the box the keyboard; its OK button takes Return.
    xdotool windowactivate --sync "$box"
    xdotool key Return
    wait_for_exit
    [ "$where" = in-front ] || kill "$other_pid"
done
