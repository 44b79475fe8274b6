"""The Windows program started with a show command a shortcut or "start" gives
it (STARTUPINFO's wShowWindow), with Auto on, on a desktop of Wine's own:
minimized with or without activation as asked, never maximized (its one line
has one size), active unless asked not to be. Its first activation, and with
it Auto's Open, comes at once when it is active, else when the user brings it
back (from its taskbar button), and the page opens then. The window is read
by a program beside it, through the system (window_state.exe)."""
import os

import pytest

# What the window does at start at each show command: minimized, active.
SHOWN = {
    1: (False, True),  # SW_SHOWNORMAL
    2: (True, True),  # SW_SHOWMINIMIZED
    3: (False, True),  # SW_SHOWMAXIMIZED
    4: (False, False),  # SW_SHOWNOACTIVATE
    7: (True, False),  # SW_SHOWMINNOACTIVE: a shortcut's "Run: Minimized", "start /min"
}
CLIENT = "332 x 29"  # at 96 dpi and the usual text size


def yes(condition):
    return "yes" if condition else "no"


def expect_state(scratch, when, state, **expected):
    for key, value in expected.items():
        key = key.replace("_", " ")
        if state.get(key) != value:
            scratch.fail(f"{when}: {key} is '{state.get(key)}', not '{value}'")


@pytest.mark.windows
@pytest.mark.zone("held.test held 192.0.2.1")
@pytest.mark.parametrize("show", sorted(SHOWN))
def test_show_command(program, resolver, scratch, show):
    minimized, active = SHOWN[show]
    program.remember(b"[URL]\r\nAuto=1\r\nAddress=held.test\r\n")
    program.on_desktop(f"nelvane-e2e-{os.getpid()}")
    program.start_shown_as(show)
    program.start()

    state = program.window_state()
    # Not activated, the window has not read the settings yet: that is the first activation's.
    expect_state(scratch, "at start", state, ready="yes", minimized=yes(minimized),
                 maximized="no", active=yes(active), host_box="held.test" if active else "")
    if not minimized:
        expect_state(scratch, "at start", state, client=CLIENT)
    if minimized or not active:
        state = program.window_state(restore=True)
        expect_state(scratch, "brought back", state, ready="yes", minimized="no", maximized="no",
                     active="yes", client=CLIENT, host_box="held.test")

    # Auto's Open took over the lookup the program started with, held until now.
    asked = len(resolver.questions("held.test"))
    if asked != 1:
        scratch.fail(f"held.test was asked for {asked} times, not once")
    resolver.release("held.test")
    program.expect_opened("http://192.0.2.1")
    program.wait_for_exit()
    print(f"show command {show}: minimized {yes(minimized)}, active {yes(active)} at start; "
          "Auto's page opened once the window was active")
