# The keyboard: where the X display sends its keys, and keys of their own
# for the letters a test types. Sourced; defines functions only.

# The X display gives its keys to WINDOW (or to a window inside it).
keyboard_on() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [ "$focused" = "$1" ] || xwininfo -tree -id "$1" 2>/dev/null | grep -q "^ *$(printf '0x%x' "$focused") "
}

keyboard_went_elsewhere() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null || echo none)
    fail "the keyboard is on X window $focused ('$(xdotool getwindowname "$focused" 2>/dev/null)'), not on $1 ('$(xdotool getwindowname "$1" 2>/dev/null)')"
}

# Gives each KEYSYM a key of its own on the X display, to be typed by name
# with "xdotool key" once the program runs: typing a letter that has no key
# would change the keyboard map while the program reads its keys, and a
# program slow to take the change reads another letter. Put back at the end.
map_keys() {
    local keysym keycode
    for keysym in "$@"; do
        keycode=$(xmodmap -pke | awk '$3 == "=" && NF == 3 { print $2 }' | tail -1)
        [ -n "$keycode" ] || fail "no key left for $keysym"
        xmodmap -e "keycode $keycode = $keysym"
        at_exit "xmodmap -e 'keycode $keycode ='"
    done
}
