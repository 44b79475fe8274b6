# Of a multi-line text pasted into the host box, the first line stays: no line
# of it reaches the settings file, whichever way the text breaks its lines
# (LF, or CR LF and a lone CR as text copied from a Windows program does).
source "$(dirname "$0")/harness.sh"
begin_test "$@"

at_exit 'kill ${clipboard:-} 2>/dev/null'
for line_end in '\n' '\r\n' '\r'; do
    rm -f "$settings"
    start_program
    window=$(wait_for_input)
    printf "paste.invalid$line_end[Evil]${line_end}Auto=1" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
    clipboard=$!
    sleep 0.3
    xdotool key ctrl+v
    sleep 1
    close_window "$window"
    wait_for_exit
    kill $clipboard 2>/dev/null || true
    expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=paste.invalid\r\n'
    stop_program
    echo "kept the first line of a paste broken by $line_end"
done
