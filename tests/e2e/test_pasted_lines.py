"""Of a multi-line text pasted into the host box, the first line stays: no line
of it reaches the settings file, whichever way the text breaks its lines
(LF, or CR LF and a lone CR as text copied from a Windows program does)."""
import subprocess

import pytest


@pytest.mark.parametrize("line_end", [b"\n", b"\r\n", b"\r"], ids=["LF", "CRLF", "CR"])
def test_pasted_lines(program, display, bounds, scratch, line_end):
    program.start()
    program.wait_for_input()
    clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
    scratch.at_end(lambda: (clipboard.kill(), clipboard.wait()))
    clipboard.stdin.write(b"paste.invalid" + line_end + b"[Evil]" + line_end + b"Auto=1")
    clipboard.stdin.close()
    selection = display.atom("CLIPBOARD")
    bounds.wait(lambda: display.x.get_selection_owner(selection) != 0, 5000,
                "xclip did not take the clipboard")
    program.press("ctrl+v")
    pasted = bounds.wait(program.host_box, 5000, "the paste did not arrive in the host box")
    print(f"the host box reads '{pasted}'")
    program.close()
    program.wait_for_exit()
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=paste.invalid\r\n")
