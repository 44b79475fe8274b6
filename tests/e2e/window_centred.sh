# Under a window manager that frames the window with a title bar (openbox), the
# frame, title bar included, is centred on the screen at start, within 2 pixels.
# Linux only: Wine centres the frame that Windows would draw, whatever frame
# the X window manager draws instead; the Windows program's frame is checked
# in its component tests.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
[ "$program_kind" = linux ] || fail "a test of the Linux program"

start_openbox

start_program
window=$(wait_for_window '^Nelvane by Trobisk systems$')
poll 10000 activated || fail "the first activation did not come"

source "$here/harness/window_frame.sh"
poll 5000 frame || fail "openbox gave the window no frame with a title bar"
poll 5000 centred || fail "the frame is not centred: $margins"
echo "frame centred: $margins"
close_window "$window"
wait_for_exit
