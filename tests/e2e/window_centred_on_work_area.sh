# Under a window manager that keeps room for a desktop's panels (openbox, with
# docks down the left edge and along the bottom), the frame, title bar
# included, is centred on the work area they leave, within 2 pixels, not on
# the whole screen. Linux only: the Windows program's work area is its
# component tests'.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
[ "$program_kind" = linux ] || fail "a test of the Linux program"

source "$here/harness/window_frame.sh"
start_openbox
start_panels 100 80
expect_centred_at_start
