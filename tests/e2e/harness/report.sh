# What the test saw, for its failure: the displays' windows, the keyboard and
# the pointer, the screen kept beside the test's output, the program's window
# as a screen reader reads it, and the files the program and its resolver wrote.
# Sourced; defines functions only.
report_what_it_saw() {
    local kept=$PWD/$(basename "$0" .sh)-$session
    echo "what the test saw:"
    [ -z "${display_pid:-}" ] || kill -CONT "$display_pid" 2>/dev/null || true
    echo "  the program (process ${pid:-none}): $(if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then echo running; else echo not running; fi)"
    bounded python3 "$here/harness/what_it_saw.py" "$kept-screen.png" "${pid:-}" || true
    if [ -n "${xwayland_display:-}" ]; then
        DISPLAY=$xwayland_display bounded python3 "$here/harness/what_it_saw.py" "$kept-xwayland.png" \
            "${pid:-}" || true
    fi
    local window=${window:-${window_id:-}}
    if [ -n "$window" ]; then
        echo "  the window $window reads: '$(window_text "$(xdotool getwindowname "$window")" 2>&1 | paste -sd / || true)'"
    fi
    if [ -f "$settings" ]; then
        echo "  the settings file: $(head -c 200 "$settings" | od -An -c | tr -s ' \n' ' ')"
    else
        echo "  the settings file: none"
    fi
    local file
    for file in "$sandbox/opened.log" "${dns_log:-}" "${weston_pid:+$sandbox/weston.log}"; do
        [ -n "$file" ] || continue
        if [ -s "$file" ]; then
            echo "  $(basename "$file"), its last lines:"
            tail -5 "$file" | cut -c 1-200 | cat -v | sed 's/^/    /'
        else
            echo "  $(basename "$file"): none, or empty"
        fi
    done
    if [ -s "$sandbox/weston-windows" ]; then
        echo "  weston's windows: $(cut -c 1-300 "$sandbox/weston-windows")"
    fi
    if [ -n "${protocol_log:-}" ]; then
        echo "  the program's last pointer events:"
        pointer_lines 4 | sed 's/^/    /'
    fi
}
