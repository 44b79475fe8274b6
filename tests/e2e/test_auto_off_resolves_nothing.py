"""With Auto off, starting the program asks the resolver nothing: not at its
start, nor by the time its window has answered a screen reader."""
import pytest


@pytest.mark.zone("early.test 0 192.0.2.7")
def test_auto_off_resolves_nothing(program, resolver, reader):
    program.remember(b"[URL]\r\nAuto=0\r\nAddress=early.test\r\n")
    program.start()
    program.main_window()
    program.wait_until_activated()
    reader.texts("^Nelvane by Trobisk systems$")
    program.close()
    program.wait_for_exit()
    if resolver.questions("early.test"):
        program.scratch.fail("early.test was asked for")
    program.expect_no_page()
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=early.test\r\n")
