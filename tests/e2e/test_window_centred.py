"""Under a window manager that frames the window with a title bar (openbox), the
frame, title bar included, is centred on the screen at start, within 2 pixels.
Linux only: Wine centres the frame that Windows would draw, whatever frame
the X window manager draws instead; the Windows program's frame is checked
in its component tests."""
import pytest

from support.sessions import frame


@pytest.mark.linux
def test_window_centred(openbox, program, display, bounds):
    program.start()
    window = program.main_window()
    program.wait_until_activated()
    bounds.wait(lambda: frame(display, window), 5000, "openbox gave the window no frame with a title bar")
    screen = display.x.screen()

    def margins():
        left, top, width, height = frame(display, window)
        return (left, screen.width_in_pixels - left - width, top,
                screen.height_in_pixels - top - height)

    def centred():
        left, right, top, bottom = margins()
        return abs(left - right) <= 2 and abs(top - bottom) <= 2
    bounds.wait(centred, 5000, lambda: "the frame is not centred: left %d, right %d, top %d, bottom %d"
                % margins())
    print("frame centred: left %d, right %d, top %d, bottom %d" % margins())
    program.close()
    program.wait_for_exit()
