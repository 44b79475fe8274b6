"""The window's client area is 332 x 29 pixels at 96 dpi and the usual text
size, and grows with the display's pixel density and the user's text size:
498 x 44 at 144 dpi, 664 x 58 at twice the text size, within a pixel. The
density and the text size are set where a desktop sets them: Windows' own
density and "Make text bigger" for the Windows program; for the Linux one,
Xft.dpi in the display's resources (as GNOME's Large Text raises it) and a KDE
Plasma desktop's general font."""
import pytest
from Xlib import X, Xatom

# dpi, text size (%), the client area's width and height.
CASES = [(96, 100, 332, 29), (144, 100, 498, 44), (96, 200, 664, 58), (144, 200, 996, 87)]


@pytest.mark.parametrize("dpi, percent, width, height", CASES)
def test_window_size(program, display, scratch, dpi, percent, width, height):
    if program.kind == "wine":
        set_on_windows(program, dpi, percent)
    else:
        set_on_linux(program, display, scratch, dpi, percent)
    program.start()
    window = program.main_window()
    program.wait_until_activated()
    # What the user sees: the window's own pixels, as many as X shows of it.
    assert window.get_attributes().map_state == X.IsViewable
    _, _, seen_width, seen_height = display.geometry(window)
    program.close()
    program.wait_for_exit()
    if abs(seen_width - width) > 1 or abs(seen_height - height) > 1:
        scratch.fail(f"at {dpi} dpi and {percent} % text the client area is {seen_width}x{seen_height},"
                     f" not {width}x{height}")


def set_on_windows(program, dpi, percent):
    desktop = r"HKCU\Control Panel\Desktop"
    accessibility = r"HKCU\Software\Microsoft\Accessibility"
    for key, value, data in ((desktop, "LogPixels", dpi), (accessibility, "TextScaleFactor", percent)):
        done = program.run("reg", "add", key, "/v", value, "/t", "REG_DWORD", "/d", str(data), "/f")
        assert done.returncode == 0, f"reg add {key} {value}: {done.stdout}{done.stderr}"
    program.end_session()  # the density is read at the start of a session


def set_on_linux(program, display, scratch, dpi, percent):
    display.root.change_property(display.atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                 f"Xft.dpi:\t{dpi}\n".encode())
    display.x.sync()
    scratch.at_end(lambda: (display.root.delete_property(display.atom("RESOURCE_MANAGER")),
                            display.x.sync()))
    desktop = scratch.path / "desktop"
    desktop.mkdir()
    # Against Plasma's 10 points.
    (desktop / "kdeglobals").write_text(f"[General]\nfont=Noto Sans,{percent / 10:g},-1,5,50,0,0,0,0,0\n")
    program.environment.update(XDG_CONFIG_HOME=str(desktop), XDG_CURRENT_DESKTOP="KDE",
                               KDE_SESSION_VERSION="5")
