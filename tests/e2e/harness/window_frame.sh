# The frame a window manager gives the window $window: its place and size with
# the extents the manager sets, and whether it is centred on the screen.
# Sourced by the tests of the window's place; defines functions only.

# Sets frame_left, frame_top, frame_width and frame_height, and for a failure's
# message extents and client_x, client_y, client_width and client_height; fails
# while the manager has given no frame with a title bar.
frame() {
    local left right top bottom
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    read -r client_x client_y client_width client_height < <(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    frame_left=$((client_x - left)) frame_top=$((client_y - top))
    frame_width=$((client_width + left + right)) frame_height=$((client_height + top + bottom))
    [ "$top" -gt 0 ]
}
near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
# The work area the window manager leaves windows, the screen less its panels
# (the whole screen where no manager says): work_x, work_y, work_width and
# work_height, and work_area, which says it.
work_area() {
    local area WIDTH HEIGHT SCREEN
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    if [ -n "$area" ]; then
        IFS=, read -r work_x work_y work_width work_height _ <<<"$area,"
    else
        eval "$(xdotool getdisplaygeometry --shell)"
        work_x=0 work_y=0 work_width=$WIDTH work_height=$HEIGHT
    fi
    work_area="${work_width}x$work_height at $work_x,$work_y"
}
# The frame centred on the work area within 2 pixels; margins says where it is.
centred() {
    frame || return 1
    work_area
    margins="left $((frame_left - work_x)), right $((work_x + work_width - frame_left - frame_width)), top $((frame_top - work_y)), bottom $((work_y + work_height - frame_top - frame_height)) in the work area $work_area"
    near $((2 * frame_left + frame_width)) $((2 * work_x + work_width)) &&
        near $((2 * frame_top + frame_height)) $((2 * work_y + work_height))
}

# Starts the program, under the window manager that runs, and checks that
# its frame comes centred on the work area at its first activation; then
# closes it.
expect_centred_at_start() {
    start_program
    window=$(wait_for_window '^Nelvane by Trobisk systems$')
    poll 10000 activated || fail "the first activation did not come"
    poll 5000 frame || fail "the window manager gave the window no frame with a title bar"
    poll 5000 centred || fail "the frame is not centred: $margins"
    echo "frame centred: $margins"
    close_window "$window"
    wait_for_exit
}
