"""A stored host the user does not touch goes back to the file byte for byte
at close, whatever bytes it holds."""
import pytest

HOSTS = {
    "not UTF-8": b"caf\xe9.invalid",
    "40,000 characters": b"h" * 40000,
    "a NUL": b"nul.invalid\0after",
    "spaces around": b" spaced.invalid ",
}


@pytest.mark.parametrize("host", HOSTS.values(), ids=HOSTS.keys())
def test_stored_host_kept(program, host):
    program.remember(b"[URL]\r\nAddress=" + host + b"\r\n")
    program.start()
    program.main_window()
    # The first activation reads Auto, which adds its line.
    program.wait_for_settings(b"[URL]\r\nAuto=0\r\nAddress=" + host + b"\r\n")
    program.close()
    program.wait_for_exit()
    program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=" + host + b"\r\n")
