"""The desktop session the program runs in: a window manager of the test's own
(openbox), its settings and cache in the scratch space, framing, stacking and
activating windows as a desktop does."""
import os
import subprocess


class Openbox:
    def __init__(self, scratch, bounds, display):
        self.display = display
        path = scratch.path
        log = open(path / "openbox.log", "w")
        scratch.at_end(log.close)
        manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=log, stderr=log,
                                   env=dict(os.environ, XDG_CONFIG_HOME=str(path / "config"),
                                            XDG_CACHE_HOME=str(path / "cache")))
        scratch.at_end(lambda: (manager.terminate(), manager.wait()))
        bounds.wait(self.runs, 10000, lambda: "openbox did not start: "
                    + (path / "openbox.log").read_text()[-300:])

    def runs(self):
        """The root names a check window that names itself, as a running manager's does:
        a window manager that has ended may leave its check window behind."""
        check = self.display.numbers(self.display.root, "_NET_SUPPORTING_WM_CHECK")
        if not check:
            return False
        window = self.display.window(check[0])
        return self.display.numbers(window, "_NET_SUPPORTING_WM_CHECK") == check

    def frame(self, window):
        """WINDOW's frame as the manager draws it: left, top, width, height; None without a title bar."""
        extents = self.display.numbers(window, "_NET_FRAME_EXTENTS")
        if len(extents) != 4 or extents[2] <= 0:
            return None
        left, right, top, bottom = extents
        x, y, width, height = self.display.geometry(window)
        return x - left, y - top, width + left + right, height + top + bottom
