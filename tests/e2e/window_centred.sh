# Under a window manager that frames the window with a title bar (openbox), the
# frame, title bar included, is centred on the screen at start, within 2 pixels.
# Linux only: Wine centres the frame that Windows would draw, whatever frame
# the X window manager draws instead; the Windows program's frame is checked
# in its component tests.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
[ "$program_kind" = linux ] || fail "a test of the Linux program"

source "$here/harness/window_frame.sh"
start_openbox
expect_centred_at_start
