"""Typing an address and pressing Open opens its page; the first run writes the
defaults, and the program closes by itself 4 s after the lookup: on the tests'
X display, and in a Wayland session with and without its X server."""
import pytest


@pytest.mark.parametrize("session", ["x11", "xwayland", "wayland"], indirect=True)
def test_open_typed_address(program):
    program.start()
    program.wait_for_input()
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=\r\n")

    program.type("127.0.0.1")
    pressed = program.press_open()
    program.expect_opened("http://127.0.0.1")

    program.wait_for_exit()
    program.expect_closed_4000_ms_after(pressed, program.page_request_time(),
                                        "Open was pressed", "the page request")
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=127.0.0.1\r\n")
    program.expect_opener_environment_as_given()
