"""The window the program shows at start becomes the active window with the
keyboard in the host box by the program's own doing: no window manager
activates it. On Linux the tests' X display has none: the keys typed right
after the start, with nothing given the focus, land in the host box. The
Windows program runs on a desktop of Wine's own, which activates only what
Windows would, and a program beside it reads the window's state through the
system (startup_check.exe). What Wine cannot tell: Windows' foreground lock,
which lets only a program the user just started take the foreground; Wine
grants it to every program."""
import os


def test_startup_active(program, display, bounds, scratch):
    if program.kind == "wine":
        return on_wines_desktop(program, bounds, scratch)
    program.start()
    window = program.main_window()
    program.wait_until_activated()
    if not display.keyboard_on(window):
        scratch.fail(f"the keyboard is on {display.describe_window(display.focus())}, "
                     f"not on the program's window")
    program.type("typed.example")
    program.close()
    program.wait_for_exit()
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=typed.example\r\n")


def on_wines_desktop(program, bounds, scratch):
    desktop = f"nelvane-e2e-{os.getpid()}"
    program.on_desktop(desktop)
    program.start()
    result = scratch.path / "startup.txt"
    program.run(os.environ["STARTUP_CHECK"], desktop, program.windows_name(result))
    lines = bounds.wait(lambda: result.exists() and result.read_text().splitlines(), 60000,
                        "the start-up check gave no result")
    print("\n".join(lines))
    if "shown: yes" not in lines:
        scratch.fail("no window shown")
    if any(line.endswith(": no") for line in lines):
        scratch.fail("the window at start is not active with the keyboard in the host box")
    program.wait_for_settings(b"[URL]\r\nAuto=0\r\nAddress=\r\n")
