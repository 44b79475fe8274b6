# With Auto on, the remembered host is resolved while the program starts,
# before its window is up, and only once: the window's lookup takes that one
# over, and its answer, held until the window is up, opens the page.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_test_resolver "early.test held 192.0.2.7"
printf '[URL]\r\nAuto=1\r\nAddress=early.test\r\n' >"$settings"
chmod 600 "$settings"

case "$program" in
*.exe)
    start_program
    wait_for_window '^Nelvane by Trobisk systems$' >/dev/null
    shown=$(date +%s.%N)
    asked=$(question_time early.test)
    [ -n "$asked" ] && awk -v a="$asked" -v s="$shown" 'BEGIN { exit !(a < s) }' ||
        fail "early.test was not asked before the window was shown"
    ;;
*)
    # With no display to draw on, the program gets no further than asking.
    freeze_display
    start_program
    wait_for_question early.test
    thaw_display
    ;;
esac
poll 10000 activated || fail "the first activation did not finish"
[ ! -e "$sandbox/opened.log" ] || fail "a page opened before early.test was answered"
release_answer early.test
expect_opened http://192.0.2.7
wait_for_exit
[ "$(questions_for early.test)" -eq 1 ] ||
    fail "early.test was asked $(questions_for early.test) times"
expect_bytes "$settings" '[URL]\r\nAuto=1\r\nAddress=early.test\r\n'
echo "asked for the remembered host once, before the window was up, and opened its page"
