"""On native Wayland, the title bar Qt draws there: a maximize request leaves the
window at its size and running, and the close saves the typed host; every close
by its close button saves the settings and ends the program, start after start;
and the click helper's own check, that a click lands where the test aims even
when weston's pointer does not stand where X's does as the click begins.
X11 and Windows offer no maximize for a fixed-size window; weston offers no
close of its own, and the compositor's close request reaches the window by the
same path in Qt."""
import pytest

from support import wayland_log
from support.pointer import WestonPointer

WAYLAND = pytest.mark.parametrize("session", ["wayland"], indirect=True)
SIZE = (338, 62)  # the window with the title bar Qt draws
CLOSE = 17  # the close button, from the right edge; maximize left of it
MAXIMIZE = 40


@WAYLAND
def test_maximize_request(program, bounds, scratch):
    program.start(protocol_log=True)
    program.wait_for_input()
    program.type("typed.example")
    pointer = WestonPointer(program)
    place = bounds.wait(pointer.locate, 10000, "no window on weston's screen")
    if place[2:] != SIZE:
        scratch.fail(f"the window is {place[2]} x {place[3]} before the request")
    pointer.click(place[2] - MAXIMIZE, 15)

    def asked(name):
        return name in [n for _, n, _ in wayland_log.requests(program.protocol_log)]
    bounds.wait(lambda: asked("set_maximized"), 10000, "no maximize request came")
    bounds.wait(lambda: asked("unset_maximized"), 10000, "the window did not ask to be normal again")

    def back_at_size():
        """Its size back once the compositor made it normal: the frame's last geometry."""
        sent = wayland_log.requests(program.protocol_log)
        back = max(i for i, (_, name, _) in enumerate(sent) if name == "unset_maximized")
        sizes = [arguments for _, name, arguments in sent[back:] if name == "set_window_geometry"]
        return sizes and sizes[-1] == ["0", "0", *map(str, SIZE)]
    bounds.wait(back_at_size, 10000, "the window did not take its size back")
    if not program.running():
        scratch.fail("the program ended: " + " / ".join(
            line for *_, line in wayland_log.messages(program.protocol_log)
            if "error" in line.lower())[-300:])
    place = bounds.wait(pointer.locate, 10000, "no window on weston's screen")
    if place[2:] != SIZE:
        scratch.fail(f"the window is {place[2]} x {place[3]} after the request")

    pointer.click(place[2] - CLOSE, 15)
    # The close saves first: a failure here is a click not taken, one after it a
    # close that did not end the program.
    bounds.wait(lambda: program.settings_bytes() == b"[URL]\r\nAuto=0\r\nAddress=typed.example\r\n",
                10000, "the close button's click was not taken: the typed host was not saved")
    program.wait_for_exit()


@WAYLAND
def test_close_repeatedly(program, bounds):
    pointer = WestonPointer(program)
    for round in range(1, 11):
        program.forget()
        program.start(protocol_log=True)
        bounds.wait(program.activated, 10000, f"round {round}: the first activation did not come")
        place = bounds.wait(pointer.locate, 10000, f"round {round}: no window on weston's screen")
        pointer.click(place[2] - CLOSE, 15)
        bounds.wait(lambda: not program.running(), 10000,
                    f"round {round}: the program did not end after its close button was clicked")
        program.wait_for_exit()
        program.expect_settings(b"[URL]\r\nAuto=0\r\nAddress=\r\n")


@WAYLAND
def test_weston_pointer(program, session, bounds, scratch):
    # A drag from weston's screen out of its window and back moves X's pointer the
    # whole way and weston's only as far as its screen's edge: weston's pointer
    # then stands above X's by as many rows as the drag went beyond that edge.
    keys = session.keys
    keys.move_pointer(500, 300)
    keys.hold_button(True)
    keys.move_pointer(500, 767)
    keys.move_pointer(500, 400)
    keys.hold_button(False)

    program.start(protocol_log=True)
    program.wait_until_activated()
    pointer = WestonPointer(program)
    place = bounds.wait(pointer.locate, 10000, "no window on weston's screen")
    close_x, close_y = place[2] - CLOSE, 15
    # Moved within weston's window onto the close button, as X sees it, the
    # pointer does not reach it: the two pointers stand apart. The helper's own
    # move to the window's middle afterwards shows when the program has seen
    # whatever the first move gave it.
    seen = len(pointer.events())
    pointer.move_within(close_x - 1, close_y)
    pointer.move_within(close_x, close_y)
    pointer.point(place[2] // 2, place[3] - 10)
    if pointer.passed(close_x, close_y, seen):
        scratch.fail("weston's pointer followed X's after the drag: nothing here tells a helper that misses")
    print("after the drag, a move onto the close button left weston's pointer with:")
    for _, _, line in pointer.events()[seen:]:
        print(line[:120])

    pointer.click(close_x, close_y)
    bounds.wait(lambda: not program.running(), 10000,
                "the program did not end after its close button was clicked")
    program.wait_for_exit()
