# What a screen reader finds in the window (Linux: the AT-SPI tree; Windows:
# MSAA): each control's role, name and description, the host box named by its
# label; the hidden link label not offered; the keyboard in the host box at
# start; Auto's state after Space. On Windows, high contrast: the label's text
# stays readable on its background.
source "$(dirname "$0")/harness.sh"
begin_test "$@"

case "$program" in
*.exe)
    # NAME | STATES of the window and each visible control. Wine's MSAA gives
    # most controls no role of their own and keeps no description: names only.
    tree() {
        "$WINE" "${ACCESSIBLE_TREE:?}" 'Nelvane by Trobisk systems' | tr -d '\r' |
            awk -F ' [|] ' '{ print $2 " | " $4 }'
    }
    at_start="Nelvane by Trobisk systems | 
http:// | 
http:// | focused
Auto | 
Open | "
    after_space="${at_start/http:\/\/ | focused/http:\/\/ | }"
    after_space="${after_space/Auto | /Auto | focused}"
    ;;
*)
    # ROLE | NAME | DESCRIPTION | STATES | LABELLED BY of every object showing.
    tree() { /usr/bin/python3 "$here/harness/accessible_tree.py" Nelvane; }
    at_start="dialog | Nelvane by Trobisk systems |  |  | 
label | http:// |  |  | 
text | http:// | host name of the site to open | focused | http://
push button | Open |  |  | 
check box | Auto | open the remembered host at every start |  | "
    after_space="${at_start/| focused |/|  |}"
    after_space="${after_space/every start |  |/every start | checked focused |}"
    ;;
esac

expect_tree() {
    local actual
    actual=$(tree)
    [ "$actual" = "$1" ] || fail "the accessibility tree reads
$actual
instead of
$1"
}

start_program
window=$(wait_for_input)
expect_tree "$at_start"
xdotool key Tab space # to Auto, and check it
sleep 0.5
expect_tree "$after_space"
close_window "$window"
wait_for_exit
echo "the tree reads as it should"

case "$program" in
*.exe)
    # A high-contrast scheme of white text on black, as the registry keeps it.
    colours='HKCU\Control Panel\Colors'
    at_exit '"$WINE" reg delete "$colours" /v ButtonFace /f >/dev/null 2>&1
        "$WINE" reg delete "$colours" /v ButtonText /f >/dev/null 2>&1; "$wineserver" -w'
    "$WINE" reg add "$colours" /v ButtonFace /d '0 0 0' /f >/dev/null
    "$WINE" reg add "$colours" /v ButtonText /d '255 255 255' /f >/dev/null
    "$wineserver" -w # the colours are read at the start of a session
    rm -f "$settings" # Auto off again
    start_program
    window=$(wait_for_input)
    sleep 0.5 # drawn
    # The label's place in the client area at 96 dpi: 8, 8; 32 by 13.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    screenshot root "$sandbox/screen.png"
    convert "$sandbox/screen.png" -crop "32x13+$((X + 8))+$((Y + 8))" "$sandbox/label.png"
    colours_seen=$(convert "$sandbox/label.png" -format %k info:)
    [ "$colours_seen" -gt 1 ] || fail "the label is drawn in one colour: its text is invisible"
    close_window "$window"
    wait_for_exit
    echo "under high contrast the label shows $colours_seen colours"
    ;;
esac
