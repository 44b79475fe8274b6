"""The settings file changes between the program's start and its first
activation: the host read at the activation opens, and only that one.
Linux only: the test holds the activation back by pausing the X server, and
Wine connects to the X server before the program's own start-up runs (the
Windows window's tests at its parts cover it there)."""
import pytest


@pytest.mark.linux
@pytest.mark.zone("first.test 0 192.0.2.1", "second.test 0 192.0.2.2")
def test_early_lookup_of_another_host(program, resolver, display):
    program.remember(b"[URL]\r\nAuto=1\r\nAddress=first.test\r\n")
    # With no display to draw on, the program gets no further than asking.
    display.freeze()
    program.start()
    resolver.expect_question("first.test")
    program.remember(b"[URL]\r\nAuto=1\r\nAddress=second.test\r\n")
    display.thaw()
    program.expect_opened("http://192.0.2.2")
    program.wait_for_exit()
    program.expect_opened("http://192.0.2.2")
    asked = resolver.questions("second.test")
    if len(asked) != 1:
        program.scratch.fail(f"second.test was asked {len(asked)} times")
