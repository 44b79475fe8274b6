"""Under a window manager (openbox, or KWin with its XWayland, as in a Plasma
Wayland session), the frame, title bar included, is centred on the screen at
every start, ten starts in a row, within 2 pixels; once moved, then minimized
and restored, the window stays where it was put."""
import pytest
from Xlib import X

from support.sessions import frame


@pytest.mark.linux
@pytest.mark.parametrize("session", ["openbox", "kwin"], indirect=True)
def test_window_centred_each_start(program, session, bounds, scratch):
    display = session.windows
    screen = display.x.screen()

    def margins(window):
        left, top, width, height = frame(display, window)
        return (left, screen.width_in_pixels - left - width, top,
                screen.height_in_pixels - top - height)

    def centred(window):
        left, right, top, bottom = margins(window)
        return frame(display, window) and abs(left - right) <= 2 and abs(top - bottom) <= 2

    places = []
    for start in range(1, 11):
        program.forget()
        program.start()
        window = program.main_window()
        bounds.wait(program.activated, 10000, f"start {start}: the first activation did not come")
        bounds.wait(lambda: frame(display, window), 5000,
                    f"start {start}: {session.name} gave the window no frame with a title bar")
        bounds.wait(lambda: centred(window), 5000, lambda: (
            f"start {start}: the frame is not centred: left %d, right %d, top %d, bottom %d"
            % margins(window) + f" (the window at {display.geometry(window)}, its frame's extents "
            f"{display.numbers(window, '_NET_FRAME_EXTENTS')}; the starts before: {places})"))
        places.append(frame(display, window)[:2])
        if start == 10:
            break
        program.close()
        program.wait_for_exit()
    print(f"the frame centred at ten starts in a row, at {places}")

    def state():
        return display.numbers(window, "_NET_WM_STATE")

    def minimized():
        return display.atom("_NET_WM_STATE_HIDDEN") in state()

    # Moved by the user, minimized and restored: it stays where it was put.
    window.configure(x=40, y=40)
    display.x.sync()
    bounds.wait(lambda: frame(display, window)[0] != places[0][0], 5000,
                lambda: f"the move did not arrive: the frame is at {frame(display, window)[:2]}")
    moved = bounds.settle(lambda: frame(display, window), 5000,
                          "the frame does not come to rest after the move")[:2]
    display.minimize(window)
    bounds.wait(minimized, 5000, f"{session.name} did not minimize the window")
    display.activate(window, bounds)
    bounds.wait(lambda: not minimized() and window.get_attributes().map_state == X.IsViewable, 5000,
                f"{session.name} did not restore the window")
    restored = bounds.settle(lambda: frame(display, window), 5000,
                             "the frame does not come to rest after the restore")[:2]
    # Shown again, the window is exposed: the program's own handling of that is
    # the unit test's (window_place_test); here the manager's part.
    if restored != moved:
        scratch.fail(f"restored, the frame moved from {moved} to {restored}")
    print(f"moved to {moved}, minimized and restored: it stays there")
    program.close()
    program.wait_for_exit()
