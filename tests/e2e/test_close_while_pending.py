"""Closing the window while a lookup is pending: the program ends at once, the
answer opens no page, and the typed host is remembered."""
import pytest


@pytest.mark.zone("slow.test held 192.0.2.1")
def test_close_while_pending(program, resolver):
    program.start()
    program.wait_for_input()
    program.type("slow.test")
    program.press_open()
    resolver.expect_question("slow.test")
    closed = program.close()
    # The answer is held until the end: ending at all is not waiting for it.
    ran = program.wait_for_exit(since=closed)
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=slow.test\r\n")
    program.expect_no_page()
    print(f"ended {ran} ms after the close with the host saved, and opened no page")
