"""A second Open while the first lookup is pending cancels it: only the second
host's page opens, even when the first answer comes after it, the program
closes 4 s after the second answer, and the second host is remembered."""
import pytest


@pytest.mark.zone("slow.test held 192.0.2.1", "quick.test 0 192.0.2.2")
def test_second_open_while_pending(program, resolver):
    program.start()
    program.wait_for_input()
    program.type("slow.test")
    program.press_open()
    resolver.expect_question("slow.test")
    # Back to the host box, whose text Tab selects, and the other host.
    program.press("shift+Tab", "shift+Tab")
    program.type("quick.test")
    program.press_open()
    program.expect_opened("http://192.0.2.2")
    slow_answered = resolver.release("slow.test")  # while the program runs: its page must not open

    program.wait_for_exit()
    if slow_answered * 1e9 >= program.close_time():
        program.scratch.fail("slow.test was answered after the close")
    program.expect_closed_4000_ms_after(int(resolver.answers("quick.test")[0] * 1e9),
                                        program.page_request_time(), "quick.test's answer",
                                        "the page request")
    program.expect_opened("http://192.0.2.2")
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=quick.test\r\n")
