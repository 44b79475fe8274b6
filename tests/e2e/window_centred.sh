# Under a window manager that frames the window with a title bar (openbox), the
# frame, title bar included, is centred on the screen at start, within 2 pixels.
# Linux only: Wine centres the frame that Windows would draw, whatever frame
# the X window manager draws instead; the Windows program's frame is checked
# in its component tests.
source "$(dirname "$0")/lib.sh"
[ "$program_kind" = linux ] || fail "a test of the Linux program"

start_openbox

start_program
window=$(wait_for_window '^Nelvane by Trobisk systems$')
poll 10000 activated || fail "the first activation did not come"

# The frame: the window's place and size with the extents the manager gives it.
frame() {
    local extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    read -r X Y WIDTH HEIGHT < <(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    frame_left=$((X - left)) frame_top=$((Y - top))
    frame_width=$((WIDTH + left + right)) frame_height=$((HEIGHT + top + bottom))
    [ "$top" -gt 0 ]
}
centred() {
    frame || return 1
    eval "$(xdotool getdisplaygeometry --shell)"
    margins="left $frame_left, right $((WIDTH - frame_left - frame_width)), top $frame_top, bottom $((HEIGHT - frame_top - frame_height))"
    near $((2 * frame_left + frame_width)) "$WIDTH" && near $((2 * frame_top + frame_height)) "$HEIGHT"
}
near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
poll 5000 frame || fail "openbox gave the window no frame with a title bar"
poll 5000 centred || fail "the frame is not centred: $margins"
echo "frame centred: $margins"
close_window "$window"
wait_for_exit
