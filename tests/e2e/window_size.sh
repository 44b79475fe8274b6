# The window's client area is 332 x 29 pixels at 96 dpi and the usual text
# size, and grows with the display's pixel density and the user's text size:
# 498 x 44 at 144 dpi, 664 x 58 at twice the text size, within a pixel. The
# density and the text size are set where a desktop sets them: Windows' own
# density and "Make text bigger" for the Windows program; for the Linux one,
# Xft.dpi in the display's resources (as GNOME's Large Text raises it) and a
# KDE Plasma desktop's general font.
source "$(dirname "$0")/harness.sh"
begin_test "$@"

# Starts the program at a density and a text size, sets width and height to
# its window's, and closes it.
measure_at() {
    case "$program" in
    *.exe)
        "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
        "$WINE" reg add 'HKCU\Software\Microsoft\Accessibility' /v TextScaleFactor /t REG_DWORD \
            /d "$2" /f >/dev/null
        "$wineserver" -w # the density is read at the start of a session
        ;;
    *)
        printf 'Xft.dpi:\t%s\n' "$1" | xrdb -nocpp -merge
        export XDG_CONFIG_HOME=$sandbox/desktop XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
        mkdir -p "$XDG_CONFIG_HOME"
        points=$(awk -v p="$2" 'BEGIN { print p / 10 }') # against Plasma's 10 points
        printf '[General]\nfont=Noto Sans,%s,-1,5,50,0,0,0,0,0\n' "$points" >"$XDG_CONFIG_HOME/kdeglobals"
        ;;
    esac
    start_program
    local window
    window=$(wait_for_window '^Nelvane by Trobisk systems$')
    wait_for_file "$settings"
    # What the user sees: the window's own pixels, as a screenshot takes them.
    screenshot "$window" "$sandbox/window.png"
    read -r width height <<<"$(identify -format '%w %h' "$sandbox/window.png")"
    close_window "$window"
    wait_for_exit
}

near() { [ $(($1 - $2)) -le 1 ] && [ $(($2 - $1)) -le 1 ]; }

# The Wine prefix and the display are shared with the other tests: they go
# back to their usual density.
case "$program" in
*.exe)
    at_exit 'stop_program; "$WINE" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD \
        /d 96 /f >/dev/null 2>&1; "$WINE" reg delete "HKCU\\Software\\Microsoft\\Accessibility" \
        /v TextScaleFactor /f >/dev/null 2>&1; "$wineserver" -w'
    ;;
*) at_exit 'xprop -root -remove RESOURCE_MANAGER' ;;
esac
for case in "96 100 332 29" "144 100 498 44" "96 200 664 58" "144 200 996 87"; do
    read -r dpi percent expected_width expected_height <<<"$case"
    measure_at "$dpi" "$percent"
    near "$width" "$expected_width" && near "$height" "$expected_height" ||
        fail "at $dpi dpi and $percent % text the client area is ${width}x$height, not ${expected_width}x$expected_height"
    echo "at $dpi dpi and $percent % text: ${width}x$height"
done
