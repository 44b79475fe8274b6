"""With Auto on, starting the program opens the remembered host and closes it
again, with no input, in each desktop session its users run (see Session)."""
import pytest


@pytest.mark.parametrize("session", ["x11", "xwayland", "wayland", "unfocused", "stale-x", "kiosk"],
                         indirect=True)
def test_auto_open(program):
    program.remember(b"[URL]\r\nAuto=1\r\nAddress=localhost\r\n")
    program.start()
    program.expect_opened("http://127.0.0.1")
    program.wait_for_exit()
    program.expect_closed_4000_ms_after(program.started, program.page_request_time(),
                                        "the start", "the page request")
    program.expect_settings(b"[URL]\r\nAuto=1\r\nAddress=localhost\r\n")
    program.expect_opener_environment_as_given()
