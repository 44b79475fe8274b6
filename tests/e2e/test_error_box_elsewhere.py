"""Under a window manager (openbox), an error that comes while the user works in
another window (the close's save failing at the end of the countdown) comes
in a box of the main window's own: transient for it, stacked above it, and
the main window asks for the user's attention. With the main window in
front, the box comes the same, and nothing asks for attention.
The attention is read on the Linux program only: the Windows program flashes
its taskbar button, which Wine 8 does not hand on to the X window manager."""
import subprocess

import pytest

from support.xdisplay import BOX_TITLE


@pytest.mark.parametrize("where", ["elsewhere", "in-front"])
def test_error_box_elsewhere(openbox, program, display, bounds, scratch, where):
    program.start()
    window = program.wait_for_input()
    # The first activation has written the settings: a directory takes the
    # file's place, so that the close cannot save.
    program.settings.unlink()
    program.settings.mkdir()
    program.type("127.0.0.1")
    program.press_open()
    program.expect_opened("http://127.0.0.1")
    if where == "elsewhere":
        other_program = subprocess.Popen(["xmessage", "-title", "another program", "another program"])
        scratch.at_end(lambda: (other_program.kill(), other_program.wait()))
        other = bounds.wait(lambda: display.windows_titled("^another program$"), 20000,
                            "no window named 'another program'")[0]
        display.activate(other, bounds)

    box = display.programs_window(BOX_TITLE, program.process.pid, bounds, program.wine_prefix)

    def stacking():
        return display.numbers(display.root, "_NET_CLIENT_LIST_STACKING")
    bounds.wait(lambda: box.id in stacking(), 5000, f"{where}: the window manager did not take the box in")
    owner = display.numbers(box, "WM_TRANSIENT_FOR")
    if owner != [window.id]:
        scratch.fail(f"{where}: the box is transient for {owner}, not for the main window {window.id:#x}")
    order = stacking()
    if window.id not in order or order.index(box.id) < order.index(window.id):
        scratch.fail(f"{where}: the box {box.id:#x} is not stacked above the main window "
                     f"{window.id:#x} (bottom to top: {[hex(w) for w in order]})")

    def asks_for_attention():
        return display.atom("_NET_WM_STATE_DEMANDS_ATTENTION") in display.numbers(window, "_NET_WM_STATE")
    if program.kind == "wine":
        pass
    elif where == "elsewhere":
        bounds.wait(asks_for_attention, 5000, "the main window does not ask for attention")
    elif asks_for_attention():
        scratch.fail("the main window asks for attention while in front")
    # The window manager gives the box the keyboard; its OK button takes Return.
    display.activate(box, bounds)
    bounds.wait(lambda: display.keyboard_on(box), 5000,
                lambda: f"the keyboard is on {display.describe_window(display.focus())}, not on the box")
    program.press("Return")
    program.wait_for_exit()
