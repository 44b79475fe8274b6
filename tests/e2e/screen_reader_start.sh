# What a screen reader user hears at a start, with a host remembered and with
# none, read from the real screen reader's own log (Orca, speaking through
# Speech Dispatcher): the window, then the host box introduced with its name,
# role, text and description, its text one run of attributes in the
# accessibility tree; and the box introduced again when Tab brings
# the keyboard back to it past Auto and Open. Linux only: Windows' screen
# readers do not run under Wine.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
[ "$program_kind" = linux ] || fail "a test of the Linux program"
use_screen_reader

for host in example.org ''; do
    rm -f "$settings"
    if [ -n "$host" ]; then
        printf '[URL]\r\nAddress=%s\r\n' "$host" >"$settings"
        chmod 600 "$settings"
    fi
    echo "remembered: '$host'"
    # An empty box's text is no line.
    text=(${host:+"$host"})
    mark_spoken
    start_program
    window=$(wait_for_input)
    expect_spoken 'Nelvane by Trobisk systems dialog' 'http:// text' ${text[@]+"${text[@]}"} \
        'host name of the site to open'
    # The box through the accessibility tree: its text, in one run of
    # attributes, which Orca joins to speak it.
    runs=$(bounded /usr/bin/python3 "$here/harness/accessible_tree.py" --runs Nelvane)
    [ "$runs" = "http:// | $host | ${host:+0-${#host}}" ] ||
        fail "the tree's texts, with their runs of attributes, read '$runs'"
    echo "the tree: '$runs'"

    # Tab, Orca echoing it, then the control it reaches; from Open back to
    # the box, whose text Tab selects.
    mark_spoken
    xdotool key Tab
    expect_spoken 'tab' 'Auto check box not checked'
    mark_spoken
    xdotool key Tab
    expect_spoken 'tab' 'Open (push )?button' # Orca 48: "button"
    mark_spoken
    xdotool key Tab
    text=(${host:+"$host selected"})
    expect_spoken 'http:// text' ${text[@]+"${text[@]}"} 'host name of the site to open'
    close_window "$window"
    wait_for_exit
done
