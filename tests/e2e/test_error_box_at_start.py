"""An error at start-up comes in a box that says it, and once its OK is pressed
the window is there for the user and nothing has opened: Auto on without a
remembered host (the lookup refuses the empty host), and a directory in place
of the settings file (the box names the file, and why, in the system's words)."""


def test_empty_remembered_host(program):
    program.remember(b"[URL]\r\nAuto=1\r\nAddress=\r\n")
    program.start()
    program.expect_error_box_at_start("DNS lookup: invalid host name.")


def test_unreadable_settings(program):
    # The box names the file as the program names it, and why, in the system's words.
    if program.kind == "wine":
        file, reason = program.windows_path(program.settings), "Access denied."
    else:
        file, reason = program.settings, "Is a directory."
    program.settings.mkdir()
    program.start()
    program.expect_error_box_at_start(f'Cannot create file "{file}". {reason}')
