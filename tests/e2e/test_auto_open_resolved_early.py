"""With Auto on, the remembered host is resolved while the program starts,
before its window is up, and only once: the window's lookup takes that one
over, and its answer, held until the window is up, opens the page."""
import time

import pytest


@pytest.mark.zone("early.test held 192.0.2.7")
def test_auto_open_resolved_early(program, resolver, display):
    program.remember(b"[URL]\r\nAuto=1\r\nAddress=early.test\r\n")
    if program.kind == "wine":
        # Wine connects to the X server before the program's own start-up runs.
        program.start()
        program.main_window()
        shown = time.time()
        asked = resolver.questions("early.test")
        if not asked or asked[0] >= shown:
            program.scratch.fail("early.test was not asked before the window was shown")
    else:
        # With no display to draw on, the program gets no further than asking.
        display.freeze()
        program.start()
        resolver.expect_question("early.test")
        display.thaw()
    program.wait_until_activated()
    program.expect_no_page()  # before early.test was answered
    resolver.release("early.test")
    program.expect_opened("http://192.0.2.7")
    program.wait_for_exit()
    asked = resolver.questions("early.test")
    if len(asked) != 1:
        program.scratch.fail(f"early.test was asked {len(asked)} times")
    program.expect_settings(b"[URL]\r\nAuto=1\r\nAddress=early.test\r\n")
