"""A host in the user's own letters is asked for by its ASCII (IDNA) form, once,
and its page opens; the settings file keeps the host as it was written."""
import pytest

ZONE = pytest.mark.zone("xn--bcher-kva.test 0 192.0.2.8", "xn--mnchen-3ya.test 0 192.0.2.9")


def expect_asked_once(resolver, name):
    asked = resolver.questions(name)
    if len(asked) != 1:
        resolver.scratch.fail(f"{name} was asked {len(asked)} times")
    if len(resolver.questions_for_test_names()) != 1:
        resolver.scratch.fail(f"the resolver was asked: {resolver.questions_for_test_names()}")


@ZONE
def test_international_host(program, resolver, display):
    # Remembered, with Auto on: in UTF-8, or the Windows program's ANSI code page (1252).
    stored = "[URL]\r\nAuto=1\r\nAddress=bücher.test\r\n".encode(
        "cp1252" if program.kind == "wine" else "utf-8")
    program.remember(stored)
    program.start()
    program.expect_opened("http://192.0.2.8")
    program.wait_for_exit()
    expect_asked_once(resolver, "xn--bcher-kva.test")
    program.expect_settings(stored)

    # Typed. The test display's keys reach no Windows program with a letter
    # beyond ASCII (Wine maps the keys it borrows to nothing, and a key mapped
    # before Wine starts did not reach the box either): Linux only.
    if program.kind == "wine":
        return
    program.forget()
    display.map_keys("udiaeresis")
    program.start()
    program.wait_for_input()
    program.type("münchen.test")
    program.press_open()
    program.expect_opened("http://192.0.2.9")
    program.wait_for_exit()
    if len(resolver.questions("xn--mnchen-3ya.test")) != 1:
        program.scratch.fail(f"xn--mnchen-3ya.test was asked "
                             f"{len(resolver.questions('xn--mnchen-3ya.test'))} times")
    program.expect_settings("[URL]\r\nAuto=0\r\nAddress=münchen.test\r\n".encode())
