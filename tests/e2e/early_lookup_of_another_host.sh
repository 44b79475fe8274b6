# The settings file changes between the program's start and its first
# activation: the host read at the activation opens, and only that one.
# Linux only: the test holds the activation back by pausing the X server, and
# Wine connects to the X server before the program's own start-up runs (the
# Windows window's tests at its parts cover it there).
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_test_resolver "first.test 0 192.0.2.1" "second.test 0 192.0.2.2"
printf '[URL]\r\nAuto=1\r\nAddress=first.test\r\n' >"$settings"
chmod 600 "$settings"

# With no display to draw on, the program gets no further than asking.
freeze_display
start_program
wait_for_question first.test
printf '[URL]\r\nAuto=1\r\nAddress=second.test\r\n' >"$settings"
thaw_display
expect_opened http://192.0.2.2
wait_for_exit
[ "$(pages_opened)" -eq 1 ] || fail "opened more than one page: $(cat "$sandbox/opened.log")"
[ "$(questions_for second.test)" -eq 1 ] || fail "second.test was asked $(questions_for second.test) times"
echo "opened the host read at the activation only"
