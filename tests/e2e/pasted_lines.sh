# Of a multi-line text pasted into the host box, the first line stays: no line
# of it reaches the settings file.
source "$(dirname "$0")/lib.sh"

start_program
window=$(wait_for_input)
printf 'paste.invalid\n[Evil]\nAuto=1' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
clipboard=$!
at_exit 'kill $clipboard'
sleep 0.3
xdotool key ctrl+v
sleep 1
close_window "$window"
wait_for_exit
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=paste.invalid\r\n'
echo "kept the first line of the paste"
