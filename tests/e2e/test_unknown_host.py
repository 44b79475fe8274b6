"""A host the resolver does not know, answered once the lookup is under way:
no page, no message, and the program closes 4 s after the answer."""
import pytest

from support.xdisplay import BOX_TITLE


@pytest.mark.zone("gone.test held")
def test_unknown_host(program, resolver, display, bounds):
    program.start()
    program.wait_for_input()
    program.type("gone.test")
    program.press_open()
    resolver.expect_question("gone.test")
    answered = resolver.release("gone.test")

    def no_box_until_the_end():
        if display.windows_titled(BOX_TITLE):
            program.scratch.fail("a message box showed")
        return not program.running()
    bounds.wait(no_box_until_the_end, 15000, "the program did not end by itself")
    program.wait_for_exit()
    program.expect_closed_4000_ms_after(int(answered * 1e9), int(answered * 1e9), "the answer",
                                        "the answer")
    program.expect_no_page()
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=gone.test\r\n")
