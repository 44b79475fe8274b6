"""What a screen reader user hears at a start, with a host remembered and with
none, read from the real screen reader's own log (Orca, speaking through
Speech Dispatcher): the window, then the host box introduced with its name,
role, text and description, its text one run of attributes in the
accessibility tree; and the box introduced again when Tab brings the keyboard
back to it past Auto and Open; and all of it when the accessibility bus is
late to answer the program. Linux only: Windows' screen readers do not run
under Wine."""
import pytest

from support.xdisplay import MAIN_TITLE


@pytest.mark.linux
@pytest.mark.parametrize("host", ["example.org", ""], ids=["remembered", "none"])
def test_screen_reader_start(orca, program, reader, host):
    if host:
        program.remember(b"[URL]\r\nAddress=" + host.encode() + b"\r\n")
    text = [host] if host else []  # an empty box's text is no line
    orca.mark()
    program.start()
    program.wait_for_input()
    orca.expect_spoken("Nelvane by Trobisk systems dialog", "http:// text", *text,
                       "host name of the site to open")
    # The box through the accessibility tree: its text, in one run of
    # attributes, which Orca joins to speak it.
    runs = reader.runs("Nelvane")
    expected = f"http:// | {host} | {f'0-{len(host)}' if host else ''}"
    assert runs == [expected], f"the tree's texts, with their runs of attributes, read {runs}"

    # Tab, Orca echoing it, then the control it reaches; from Open back to
    # the box, whose text Tab selects.
    orca.mark()
    program.press("Tab")
    orca.expect_spoken("tab", "Auto check box not checked")
    orca.mark()
    program.press("Tab")
    orca.expect_spoken("tab", "Open (push )?button")  # Orca 48: "button"
    orca.mark()
    program.press("Tab")
    orca.expect_spoken("http:// text", *([f"{host} selected"] if host else []),
                       "host name of the site to open")
    program.close()
    program.wait_for_exit()


@pytest.mark.linux
@pytest.mark.parametrize("host", ["example.org", ""], ids=["remembered", "none"])
def test_screen_reader_late_bus(orca, program, reader, host):
    """The accessibility bus's whereabouts come only once the window is active and
    its box filled: the screen reader still hears where the keyboard is, the box
    with its name, text and description. (Orca 43 names the window first; Orca 48
    does not, and Qt tells of a dialog's activation only as the desktop makes it.)"""
    if host:
        program.remember(b"[URL]\r\nAddress=" + host.encode() + b"\r\n")
    orca.mark()
    with reader.bus.answering_late():
        program.start()
        program.wait_for_input()
        assert not reader.shows(MAIN_TITLE), "the program was on the accessibility bus before it knew where"
    orca.expect_spoken("http:// text", *([host] if host else []), "host name of the site to open")
    program.close()
    program.wait_for_exit()
