# Under a window manager that keeps room for a desktop's panels (openbox, with
# docks down the left edge and along the bottom), the frame, title bar
# included, is centred on the work area they leave, within 2 pixels, not on
# the whole screen. Linux only: the Windows program's work area is its
# component tests'.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
[ "$program_kind" = linux ] || fail "a test of the Linux program"

start_openbox
start_panels 100 80

start_program
window=$(wait_for_window '^Nelvane by Trobisk systems$')
poll 10000 activated || fail "the first activation did not come"

source "$here/harness/window_frame.sh"
poll 5000 frame || fail "openbox gave the window no frame with a title bar"
poll 5000 centred || fail "the frame is not centred: $margins"
echo "frame centred: $margins"
close_window "$window"
wait_for_exit
