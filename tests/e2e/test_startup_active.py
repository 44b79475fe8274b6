"""The window the program shows at start becomes the active window with the
keyboard in the host box by the program's own doing: no window manager
activates it, and the tests' X display has none. The keys typed right after
the start, with nothing given the focus, land in the host box."""


def test_startup_active(program, display):
    program.start()
    window = program.main_window()
    program.wait_until_activated()
    if not display.keyboard_on(window):
        program.scratch.fail(f"the keyboard is on {display.describe_window(display.focus())}, "
                             f"not on the program's window")
    program.type("typed.example")
    program.close()
    program.wait_for_exit()
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=typed.example\r\n")
