"""The desktop session the program runs in, of the test's own: a window manager
on the test's X display (openbox), weston nested in it or headless, with its X
server or none, and KWin with its XWayland; each one's settings and sockets in
the scratch space."""
import fcntl
import os
import shutil
import subprocess
import sys
import time

from .bounds import HARNESS
from .xdisplay import XDisplay


def manager_runs(display):
    """A window manager runs on DISPLAY: its root names a check window that names
    itself, as a running manager's does (one that has ended may leave it behind)."""
    check = display.numbers(display.root, "_NET_SUPPORTING_WM_CHECK")
    if not check:
        return False
    return display.numbers(display.window(check[0]), "_NET_SUPPORTING_WM_CHECK") == check


def frame(display, window):
    """WINDOW's frame as the manager draws it: left, top, width, height; None without a title bar."""
    extents = display.numbers(window, "_NET_FRAME_EXTENTS")
    if len(extents) != 4 or extents[2] <= 0:
        return None
    left, right, top, bottom = extents
    x, y, width, height = display.geometry(window)
    return x - left, y - top, width + left + right, height + top + bottom


def work_area(display):
    """The work area the window manager leaves windows, the screen less its panels (the
    whole screen where no manager says): left, top, width, height."""
    area = display.numbers(display.root, "_NET_WORKAREA")
    if len(area) >= 4:
        return tuple(area[:4])
    screen = display.x.screen()
    return 0, 0, screen.width_in_pixels, screen.height_in_pixels


class Panels:
    """Docks LEFT pixels wide down the screen's left edge and BOTTOM pixels high along
    its bottom, keeping that room from other windows, as a desktop's panels do
    (panels.py); under a window manager that honours them the work area is the rest,
    which this waits for."""

    def __init__(self, scratch, bounds, display, left, bottom):
        log = open(scratch.path / "panels.log", "w")
        scratch.at_end(log.close)
        docks = subprocess.Popen([sys.executable, str(HARNESS / "panels.py"), str(left), str(bottom)],
                                 stdout=log, stderr=log)
        scratch.at_end(lambda: (docks.terminate(), docks.wait()))
        screen = display.x.screen()
        expected = (left, 0, screen.width_in_pixels - left, screen.height_in_pixels - bottom)
        bounds.wait(lambda: work_area(display) == expected, 10000,
                    lambda: f"the work area is {work_area(display)}, not {expected}: "
                    + (scratch.path / "panels.log").read_text()[-300:])


class Session:
    """The session NAME: "x11", the test's X display itself; weston nested in it,
    "xwayland" (with its X server, and WAYLAND_DISPLAY set as well, as in a
    Wayland session) or "wayland" (native, no DISPLAY); weston headless, where no
    window is ever activated: "unfocused" (native), "stale-x" (the same, with a
    DISPLAY left over from an X session that has ended), "kiosk" (native, every
    window full-screen); "openbox" on the test's display; "kwin" with its XWayland."""

    def __init__(self, name, scratch, bounds, display):
        self.name = name
        self.keys = display  # where the test's keys and clicks go in
        self.windows = display  # where the program's X windows show; None on Wayland
        self.environment, self.unset = {}, []
        self.weston = None
        if name in ("xwayland", "wayland", "unfocused", "stale-x", "kiosk"):
            nested = name in ("xwayland", "wayland")
            self.weston = Weston(scratch, bounds, display, "x11" if nested else "headless",
                                 "kiosk" if name == "kiosk" else "desktop", name == "xwayland")
            self.environment["WAYLAND_DISPLAY"] = Weston.SOCKET
            self.windows = self.weston.xwayland
            if name == "xwayland":
                self.environment["DISPLAY"] = self.weston.xwayland.name
            elif name == "stale-x":
                self.environment["DISPLAY"] = unused_x_display()
            else:
                self.unset.append("DISPLAY")
        elif name == "openbox":
            Openbox(scratch, bounds, display)
        elif name == "kwin":
            kwin = KWin(scratch, bounds)
            self.keys = self.windows = kwin.display
            self.environment.update(DISPLAY=kwin.display.name, WAYLAND_DISPLAY=KWin.SOCKET)
        elif name != "x11":
            scratch.fail(f"no session '{name}'")

    def keyboard_window(self, program_window):
        """The window that must have the keyboard for the program to get the keys:
        weston's own where it is nested, else the program's."""
        return self.weston.window if self.weston and self.weston.window else program_window


def unused_x_display():
    """A display name no X server answers at."""
    number = 90
    while os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
        number -= 1
    return f":{number}"


class Openbox:
    """Frames, stacks and activates windows as a desktop does."""

    def __init__(self, scratch, bounds, display):
        self.display = display
        path = scratch.path
        log = open(path / "openbox.log", "w")
        scratch.at_end(log.close)
        manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=log, stderr=log,
                                   env=dict(os.environ, XDG_CONFIG_HOME=str(path / "config"),
                                            XDG_CACHE_HOME=str(path / "cache")))
        scratch.at_end(lambda: (manager.terminate(), manager.wait()))
        bounds.wait(lambda: manager_runs(display), 10000, lambda: "openbox did not start: "
                    + (path / "openbox.log").read_text()[-300:])


class Weston:
    """weston of the test's own: nested in the test's X display (backend "x11"), so
    that the keys and clicks given there reach it, or "headless", where no window is
    ever activated; SHELL "desktop" or "kiosk"; with its X server (XWAYLAND) or none.
    Its socket lies in the program's runtime directory (the scratch space)."""

    SOCKET = "wayland-e2e"
    HEIGHT = 640  # of the X display's 768 rows: the pointer can leave its window below

    def __init__(self, scratch, bounds, display, backend, shell, xwayland):
        self.scratch, self.bounds, self.display = scratch, bounds, display
        path = scratch.path
        self.log = path / "weston.log"
        # Its debug protocol (--debug) says where it shows the program's window
        # (weston_view.py). No animations: a screenshot shows the windows as they
        # are, not on their way in or out.
        (path / "weston.ini").write_text("[shell]\nanimation=none\nclose-animation=none\n"
                                        "startup-animation=none\nfocus-animation=none\n")
        turn = XNumberTurn(scratch) if xwayland else None
        log = open(self.log, "w")
        scratch.at_end(log.close)
        self.process = subprocess.Popen(
            ["weston", f"--backend={backend}-backend.so", f"--shell={shell}-shell.so",
             "--use-pixman", "--debug", f"--config={path / 'weston.ini'}", "--idle-time=0",
             "--width=1024", f"--height={self.HEIGHT}", f"--socket={self.SOCKET}",
             *(["--xwayland"] if xwayland else [])],
            stdout=log, stderr=log, env=dict(os.environ, XDG_RUNTIME_DIR=str(path)))
        scratch.at_end(lambda: (self.process.terminate(), self.process.wait()))
        scratch.witness(self.describe)
        if turn:
            bounds.wait(lambda: "xserver listening on display" in self.log.read_text(), 10000,
                        "weston started no X server")
            turn.end()
        bounds.wait(lambda: (path / self.SOCKET).is_socket(), 10000,
                    lambda: "weston did not start: " + self.log.read_text()[-300:])
        self.window = None
        if backend == "x11":
            self.window = bounds.wait(self._window, 10000, "weston shows no window")
            self.window.configure(x=0, y=0)
            display.x.sync()
            bounds.wait(lambda: display.geometry(self.window)[:2] == (0, 0), 5000,
                        "weston's window did not move to 0,0")
            # The keyboard first, so that the window weston activates has it with the activation.
            display.give_keyboard(self.window, bounds)
        self.xwayland = None
        if xwayland:
            # Where it really listens, not what its log says: should another X
            # server hold the number too, a program may reach either.
            found = subprocess.run([sys.executable, str(HARNESS / "listening_display.py"),
                                    str(self.process.pid)], capture_output=True, text=True)
            if found.returncode != 0:
                scratch.fail(f"weston's X server has no display of its own: {found.stderr.strip()}")
            self.xwayland = XDisplay(scratch, found.stdout.strip())

    def _window(self):
        """Weston names its window by the newer property only: found by its class."""
        for window in self.display.viewable_windows():
            try:
                if window.get_wm_class() and "Weston Compositor" in window.get_wm_class():
                    return window
            except Exception:
                continue
        return None

    def view(self, title, pid):
        """Where weston shows the window TITLE of process PID: left, top, width, height, as
        weston's scene graph says; None, the views there are kept for the report, when none."""
        found = subprocess.run([sys.executable, str(HARNESS / "weston_view.py"), title, str(pid)],
                               capture_output=True, text=True, timeout=self.bounds.scaled(20000) / 1000,
                               env=dict(os.environ, XDG_RUNTIME_DIR=str(self.scratch.path),
                                        WAYLAND_DISPLAY=self.SOCKET))
        self.views = found.stderr.strip()
        return tuple(int(n) for n in found.stdout.split()) if found.returncode == 0 else None

    def describe(self):
        lines = self.log.read_text().splitlines()[-5:] if self.log.exists() else []
        seen = [f"weston's log, its last lines: {' / '.join(l[:200] for l in lines) or 'none'}"]
        if getattr(self, "views", None):
            seen.append(f"weston's windows: {self.views[:300]}")
        if self.window is not None:
            seen.append(self.display.screenshot(self.window, "weston"))
        return seen


class XNumberTurn:
    """Weston's XWayland chooses its display number while no other one of the run's
    does: from weston's start until its X server listens. It takes a lock file
    whose process has ended for stale, removes it and makes its own; two doing so
    at once may both end on that number, the second having removed the first's
    new lock file. (The tests' own X servers need no turn: x_display.sh links each
    one's lock file in whole before the server binds.) The turn is a lock on a
    file in the run's temporary directory, which the servers started in the turn
    do not inherit."""

    def __init__(self, scratch):
        self.file = open(os.path.join(os.environ.get("TMPDIR", "/tmp"), ".x-number-turn"), "a")
        scratch.at_end(self.file.close)
        deadline = time.monotonic() + 300  # each in the queue takes a server's start
        while True:
            try:
                fcntl.flock(self.file, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return
            except BlockingIOError:
                if time.monotonic() >= deadline:
                    scratch.fail("no turn to choose an X display number in 300 s")
                time.sleep(0.1)

    def end(self):
        fcntl.flock(self.file, fcntl.LOCK_UN)


class KWin:
    """KWin of the test's own: Plasma's compositor headless, with its X server
    (XWayland) and Plasma's usual frame (Breeze), on a session bus of its own, its
    settings in the scratch space. KWin chooses its X display by lock files, which
    the tests' own X servers keep (x_display.sh)."""

    SOCKET = "wayland-kwin"

    def __init__(self, scratch, bounds):
        path = scratch.path
        kwin = shutil.which("kwin_wayland")
        if kwin is None:
            scratch.fail("kwin_wayland is not installed")
        # KWin asks for a capability (CAP_SYS_RESOURCE) in its file's attributes; where
        # the system's bounding set lacks it (a container) the file cannot be run at
        # all, and a copy without the attribute is run instead.
        try:
            runs = subprocess.run([kwin, "--help"], capture_output=True).returncode == 0
        except PermissionError:
            runs = False
        if not runs:
            kwin = shutil.copy(kwin, path / "kwin_wayland")
        # Its bus starts no services: KWin 6 asks for the accessibility bus, and a
        # launcher started for it would name a bus of its own on XWayland's root,
        # where the program looks first, instead of the test's (accessibility.py).
        (path / "kwin-bus.conf").write_text(
            "<busconfig><type>session</type><listen>unix:dir=%s</listen><auth>EXTERNAL</auth>"
            "<policy context='default'><allow send_destination='*' eavesdrop='true'/>"
            "<allow eavesdrop='true'/><allow own='*'/></policy></busconfig>" % path)
        bus = subprocess.Popen(["dbus-daemon", f"--config-file={path / 'kwin-bus.conf'}", "--nofork",
                                "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        scratch.at_end(lambda: (bus.terminate(), bus.wait()))
        address = bus.stdout.readline().strip()
        for folder in ("config", "home"):
            (path / folder).mkdir(exist_ok=True)
        self.log = path / "kwin.log"
        log = open(self.log, "w")
        scratch.at_end(log.close)
        told = path / "kwin.display"
        # The program KWin starts with its session says where XWayland listens.
        process = subprocess.Popen(
            [kwin, "--virtual", "--xwayland", "--socket", self.SOCKET, "--width", "1024",
             "--height", "768", "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities",
             f"sh -c 'echo $DISPLAY >{told}'"],
            stdout=log, stderr=log,
            env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=str(path),
                     HOME=str(path / "home"), XDG_CONFIG_HOME=str(path / "config"),
                     XDG_CACHE_HOME=str(path / "cache")))
        scratch.at_end(lambda: (process.terminate(), process.wait()))
        scratch.witness(self.describe)
        bounds.wait(lambda: told.exists() and told.read_text().strip(), 20000,
                    lambda: "KWin started no X server: " + self.log.read_text()[-300:])
        self.display = XDisplay(scratch, told.read_text().strip())
        bounds.wait(lambda: manager_runs(self.display), 10000,
                    lambda: "KWin does not manage its X display: " + self.log.read_text()[-300:])

    def describe(self):
        lines = self.log.read_text(errors="replace").splitlines()[-8:] if self.log.exists() else []
        return [f"KWin's log, its last lines: {' / '.join(l[:200] for l in lines) or 'none'}"]
