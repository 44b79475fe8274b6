# The window's client area is 332 x 29 pixels at 96 dpi and grows with the
# display's pixel density: 498 x 44 at 144 dpi, within a pixel.
source "$(dirname "$0")/lib.sh"

# Starts the program at a density, sets width and height to its window's, and closes it.
measure_at() {
    case "$program" in
    *.exe)
        "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
        "$wineserver" -w # the density is read at the start of a session
        ;;
    *) export QT_SCALE_FACTOR=$(($1 * 100 / 96))e-2 ;;
    esac
    start_program
    local window
    window=$(wait_for_window '^Nelvane by Trobisk systems$')
    wait_for_file "$settings"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    width=$WIDTH height=$HEIGHT
    close_window "$window"
    wait_for_exit
}

near() { [ $(($1 - $2)) -le 1 ] && [ $(($2 - $1)) -le 1 ]; }

# The Wine prefix is shared with the other tests: it goes back to 96 dpi.
case "$program" in
*.exe)
    at_exit 'stop_program; "$WINE" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD \
        /d 96 /f >/dev/null 2>&1; "$wineserver" -w'
    ;;
esac
for density in "96 332 29" "144 498 44"; do
    read -r dpi expected_width expected_height <<<"$density"
    measure_at "$dpi"
    near "$width" "$expected_width" && near "$height" "$expected_height" ||
        fail "at $dpi dpi the client area is ${width}x$height, not ${expected_width}x$expected_height"
    echo "at $dpi dpi: ${width}x$height"
done
