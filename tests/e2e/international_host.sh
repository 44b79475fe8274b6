# A host in the user's own letters is asked for by its ASCII (IDNA) form, once,
# and its page opens; the settings file keeps the host as it was written.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_test_resolver "xn--bcher-kva.test 0 192.0.2.8" "xn--mnchen-3ya.test 0 192.0.2.9"
case "$program" in
*.exe) u_umlaut='\374' ;; # the ANSI code page's byte (1252)
*) u_umlaut='\303\274' ;; # UTF-8
esac

# Remembered, with Auto on.
stored="[URL]\r\nAuto=1\r\nAddress=b${u_umlaut}cher.test\r\n"
printf "$stored" >"$settings"
chmod 600 "$settings"
start_program
expect_opened http://192.0.2.8
wait_for_exit
[ "$(questions_for xn--bcher-kva.test)" -eq 1 ] ||
    fail "xn--bcher-kva.test was asked $(questions_for xn--bcher-kva.test) times"
[ "$(questions_for_test_names)" -eq 1 ] || fail "the resolver was asked: $(grep -v ^answered "$dns_log")"
expect_bytes "$settings" "$stored"
stop_program
echo "opened the remembered international host"

# Typed. The test display's typing tool reaches no Windows program with a
# letter beyond ASCII (Wine maps the keys it borrows to nothing, and a key
# mapped before Wine starts did not reach the box either): Linux only.
case "$program" in
*.exe) exit 0 ;;
esac
rm -f "$settings" "$sandbox/opened.log" "$sandbox/opened.times"
map_keys udiaeresis
start_program
wait_for_input >/dev/null
xdotool type --delay 20 m
xdotool key udiaeresis
xdotool type --delay 20 nchen.test
xdotool key Tab Tab space
expect_opened http://192.0.2.9
wait_for_exit
[ "$(questions_for xn--mnchen-3ya.test)" -eq 1 ] ||
    fail "xn--mnchen-3ya.test was asked $(questions_for xn--mnchen-3ya.test) times"
expect_bytes "$settings" "[URL]\r\nAuto=0\r\nAddress=m${u_umlaut}nchen.test\r\n"
echo "opened the typed international host"
