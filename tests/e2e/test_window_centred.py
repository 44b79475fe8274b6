"""Under a window manager that frames the window with a title bar (openbox), the
frame, title bar included, is centred at start within 2 pixels on the work
area the manager leaves windows: the whole screen, or the rest where docks
keep room for a desktop's panels (down the left edge and along the bottom);
also at the display scales a HiDPI X session gives (QT_SCALE_FACTOR), as the
window's place goes to X in device pixels. Wine centres the frame that Windows
would draw, whatever frame the X window manager draws instead: the Windows
program's frame is read beside it, through the system (window_state.exe), on
the work area Wine takes from the manager's _NET_WORKAREA as its desktop starts."""
import pytest

from support.sessions import frame, work_area

SCALES = pytest.mark.parametrize("scale", ["1.25", "1.5", "2"])


@pytest.mark.linux
def test_window_centred(openbox, program, display, bounds):
    expect_centred_at_start(program, display, bounds)


@pytest.mark.linux
@SCALES
def test_window_centred_at_scale(openbox, program, display, bounds, scale):
    program.environment["QT_SCALE_FACTOR"] = scale
    expect_centred_at_start(program, display, bounds)


@pytest.mark.linux
def test_window_centred_on_work_area(openbox, panels, program, display, bounds):
    expect_centred_at_start(program, display, bounds)


@pytest.mark.linux
@SCALES
def test_window_centred_on_work_area_at_scale(openbox, panels, program, display, bounds, scale):
    program.environment["QT_SCALE_FACTOR"] = scale
    expect_centred_at_start(program, display, bounds)


def expect_centred_at_start(program, display, bounds):
    """The frame comes centred on the work area at the first activation."""
    program.start()
    window = program.main_window()
    program.wait_until_activated()
    bounds.wait(lambda: frame(display, window), 5000,
                "the window manager gave the window no frame with a title bar")

    def margins():
        left, top, width, height = frame(display, window)
        x, y, area_width, area_height = work_area(display)
        return (left - x, x + area_width - left - width, top - y, y + area_height - top - height,
                area_width, area_height, x, y)

    def centred():
        left, right, top, bottom = margins()[:4]
        return abs(left - right) <= 2 and abs(top - bottom) <= 2
    said = "left %d, right %d, top %d, bottom %d in the work area %dx%d at %d,%d"
    bounds.wait(centred, 5000, lambda: "the frame is not centred: " + said % margins())
    print("frame centred: " + said % margins())
    program.close()
    program.wait_for_exit()


@pytest.mark.windows
def test_windows_frame_centred_on_work_area(openbox, panels, program, display, scratch):
    # Wine reads the work area as its desktop starts: a server of its own from now.
    program.stop()
    x, y, width, height = work_area(display)
    program.start()
    state = program.window_state()
    expected = f"{x} {y} {x + width} {y + height}"
    if state["work area"] != expected:
        scratch.fail(f"Wine's work area is {state['work area']}, not the manager's {expected}")
    left, top, right, bottom = (int(n) for n in state["frame"].split())
    margins = (left - x, x + width - right, top - y, y + height - bottom)
    said = "left %d, right %d, top %d, bottom %d" % margins + f" in the work area {expected}"
    if abs(margins[0] - margins[1]) > 2 or abs(margins[2] - margins[3]) > 2:
        scratch.fail("the frame is not centred: " + said)
    print("frame centred: " + said)
    program.close(program.main_window())
    program.wait_for_exit()
