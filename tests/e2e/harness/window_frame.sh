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
# The frame centred on the screen within 2 pixels; margins says where it is.
centred() {
    local WIDTH HEIGHT SCREEN
    frame || return 1
    eval "$(xdotool getdisplaygeometry --shell)"
    margins="left $frame_left, right $((WIDTH - frame_left - frame_width)), top $frame_top, bottom $((HEIGHT - frame_top - frame_height))"
    near $((2 * frame_left + frame_width)) "$WIDTH" && near $((2 * frame_top + frame_height)) "$HEIGHT"
}
