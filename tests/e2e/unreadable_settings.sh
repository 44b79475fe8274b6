# A directory in place of the settings file: the error box says so at start-up and nothing opens.
source "$(dirname "$0")/lib.sh"

mkdir "$settings"
start_program
wait_for_window '^Nelvane by Trobisk systems$' >/dev/null
wait_for_window '^Nelvane$' >/dev/null
xdotool key Return
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Nelvane$' 2>/dev/null)" ] || fail "the error box stayed"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after the error box"
[ ! -e "$sandbox/opened.log" ] || fail "a page opened: $(cat "$sandbox/opened.log")"
echo "error box shown; the program stayed open"
