"""The program under test, started in the scratch space: its temporary and
runtime directories there, its settings file, a page opener that only logs the
pages it is asked for, and what the program's own channels show of it (its
windows, the host box as a screen reader reads it, its files, its exit)."""
import os
import re
import stat
import subprocess
import time
from pathlib import Path

from .xdisplay import BOX_TITLE, MAIN_TITLE

WINE_TOOLS = Path(__file__).resolve().parents[2] / "wine"

OPENER = """#!/bin/sh
date +%s%N >>"{scratch}/opened.times"
env >"{scratch}/opened.env"
printf '%s\\n' "$*" >>"{scratch}/opened.log"
"""
GIVEN_ENVIRONMENT = """#!/bin/sh
env >"{scratch}/given.env"
exec "$@"
"""


class Program:
    """The Linux program PATH in SESSION, read through READER (a ScreenReader)."""

    kind = "linux"
    page_suffix = ""  # what the page opener is given after the address
    wine_prefix = None  # the Wine prefix whose processes are the program's

    def __init__(self, scratch, bounds, session, reader, path):
        self.scratch, self.bounds, self.session, self.reader = scratch, bounds, session, reader
        self.display = session.windows  # where its X windows show; None on Wayland
        self.keys = session.keys
        self.path = path
        self.window = None
        self.prefix = []
        self.environment = {}  # what the test adds to the program's environment
        self.process = None
        self.close_asked = None  # when the window was last asked to close (ns)
        base = scratch.path
        (base / "bin").mkdir()
        (base / "tmp").mkdir()
        for name, text in (("xdg-open", OPENER), ("given-environment", GIVEN_ENVIRONMENT)):
            (base / "bin" / name).write_text(text.format(scratch=base))
            (base / "bin" / name).chmod(0o755)
        self.settings = base / "tmp" / "nelvane.ini"
        self.opened = base / "opened.log"
        scratch.at_end(self.stop)
        scratch.witness(self.describe)

    # The conversation's verbs, in the order a test uses them.

    def remember(self, data):
        """Writes the settings file the program finds at its start."""
        self.settings.write_bytes(data)
        self.settings.chmod(stat.S_IRUSR | stat.S_IWUSR)

    def start(self, protocol_log=False, errors=None):
        """Starts the program; with PROTOCOL_LOG, its side of the conversation with the
        Wayland compositor goes to self.protocol_log, for what it asked and took; what it
        writes to its standard error to the file ERRORS otherwise, if given."""
        environment = dict(os.environ, PATH=f"{self.scratch.path / 'bin'}:{os.environ['PATH']}",
                           XDG_RUNTIME_DIR=str(self.scratch.path), **self.own_environment(),
                           **self.session.environment, **self.environment)
        for name in self.session.unset:
            environment.pop(name, None)
        if protocol_log:
            environment["WAYLAND_DEBUG"] = "1"
            self.protocol_log = errors = self.scratch.path / "protocol.log"
        if errors:
            errors = open(errors, "w")
        self.process = subprocess.Popen([*self.prefix, *self.command()], env=environment,
                                        stderr=errors)
        if errors:
            errors.close()
        self.started = time.time_ns()
        self.close_asked = None
        return self.started

    def command(self):
        """What starts it: through a script that keeps the environment it is given."""
        return [str(self.scratch.path / "bin" / "given-environment"), self.path]

    def own_environment(self):
        return {"TMPDIR": str(self.scratch.path / "tmp")}

    def main_window(self):
        """The program's window once it shows, checked to be its own: where an X server
        answers, the window is there, even in a Wayland session."""
        if self.display is None:
            self.scratch.fail(f"no X display shows the program's windows in session {self.session.name}")
        self.window = self.display.programs_window(MAIN_TITLE, self.process.pid, self.bounds,
                                                   self.wine_prefix)
        if self.display is not self.keys and self.keys.windows_titled(MAIN_TITLE):
            self.scratch.fail(f"the program's window is on the test's own X display {self.keys.name}, "
                              f"not on {self.display.name}, where the keys go")
        return self.window

    def activated(self):
        """The first activation reads the host, shows it, then reads Auto, which adds
        its line to a file without one: the activation has done its part once it is there."""
        try:
            return re.search(rb"^Auto=", self.settings.read_bytes(), re.M) is not None
        except OSError:
            return False

    def wait_until_activated(self):
        self.bounds.wait(self.activated, 10000, "the first activation did not finish")

    def wait_for_input(self):
        """The window shown and activated, with the keyboard (on Wayland, weston's
        window has it: weston gives the keys to the window it activated)."""
        window = self.main_window() if self.display is not None else None
        self.wait_until_activated()
        self.keys.give_keyboard(self.session.keyboard_window(window), self.bounds)
        return window

    def host_box(self):
        """The host box's text as a screen reader reads it: what follows its label's name."""
        texts = self.reader.texts(MAIN_TITLE)
        # The window's name, the label's, the box's (its label's), its text if any, then
        # the other controls'.
        if len(texts) > 3 and texts[2] == "http://" and texts[3] not in ("Open", "Auto"):
            return texts[3]
        return ""

    def type(self, text):
        """Types TEXT into the host box, and sees it arrive there."""
        target = self.session.keyboard_window(self.window)
        if not self.keys.keyboard_on(target):
            self.scratch.fail(f"the keyboard is on {self.keys.describe_window(self.keys.focus())}, "
                              f"not on {self.keys.describe_window(target)}")
        self.keys.type(text)
        self.bounds.wait(lambda: self.host_box() == text, 5000,
                         lambda: f"typed '{text}', but the host box reads '{self.host_box()}'")

    def press(self, *keys):
        self.keys.press(*keys)

    def press_open(self):
        """Presses Open with the keyboard, from the host box: Tab to Auto, Tab to Open, Space."""
        self.keys.press("Tab", "Tab")
        pressed = time.time_ns()
        self.keys.press("space")
        return pressed

    def close(self, window=None):
        self.close_asked = time.time_ns()  # for a wait on the program's end that fails
        self.display.close(window or self.window)
        return time.time_ns()

    def forget(self):
        """Takes the settings file and the pages opened away, for another start."""
        subprocess.run(["rm", "-rf", str(self.settings)], check=True)
        for log in ("opened.log", "opened.times"):
            (self.scratch.path / log).unlink(missing_ok=True)

    def pages(self):
        return self.opened.read_text().splitlines() if self.opened.exists() else []

    def expect_opened(self, url):
        """The one page opened is URL's."""
        url += self.page_suffix
        pages = self.bounds.wait(self.pages, 10000, f"no page opened ({url} expected)")
        if pages != [url]:
            self.scratch.fail(f"opened {pages}, not {url}")

    def page_request_time(self):
        """When the opener was first asked for a page (ns)."""
        return int((self.scratch.path / "opened.times").read_text().split()[0])

    def expect_no_page(self):
        if self.pages():
            self.scratch.fail(f"a page opened: {self.pages()}")

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_for_exit(self, since=None):
        """Waits for the program to end by itself, with status 0; the ms it ran since SINCE (ns)."""
        self.bounds.wait(lambda: not self.running(), 15000, self.why_not_ended)
        exited = time.time_ns()
        if self.process.returncode != 0:
            self.scratch.fail(f"the program exited with status {self.process.returncode}")
        return (exited - (since or self.started)) // 1000000

    def why_not_ended(self):
        """The program did not end: after its window was asked to close, whether the
        request reached the window, which writes the settings file as it closes."""
        why = "the program did not end by itself"
        if self.close_asked is None:
            return why
        since = (time.time_ns() - self.close_asked) // 1000000
        try:
            written = self.close_time()
        except OSError:
            written = 0
        if written >= self.close_asked:
            return (f"{why} in the {since} ms since its window was asked to close: its settings "
                    f"file was written {(written - self.close_asked) // 1000000} ms after the "
                    f"request, so the window took it")
        return (f"{why} in the {since} ms since its window was asked to close: its settings file "
                f"was not written since, so the request did not reach the window's close")

    def close_time(self):
        """When the window closed (ns): when the settings file was written at the close."""
        return os.stat(self.settings).st_mtime_ns

    def expect_closed_4000_ms_after(self, earliest, latest, earliest_is, latest_is):
        """The window closed 4000 ms after the lookup finished: EARLIEST (ns) is no later
        than its end, LATEST no earlier (or the last moment the test sees). The lower
        bound is tight; the upper one allows this machine's slowness."""
        closed = self.close_time()
        from_earliest = (closed - earliest) // 1000000
        from_latest = (closed - latest) // 1000000
        most = 4000 + self.bounds.scaled(1500)
        if from_earliest < 3950:
            self.scratch.fail(f"closed {from_earliest} ms after {earliest_is}, before its 4000 ms")
        if from_latest > most:
            self.scratch.fail(f"closed {from_latest} ms after {latest_is} ({most:.0f} ms at the most here)")
        print(f"closed {from_earliest} ms after {earliest_is}, {from_latest} ms after {latest_is}")

    def settings_bytes(self):
        try:
            return self.settings.read_bytes()
        except OSError as error:
            return error.strerror

    def expect_settings(self, expected):
        if self.settings_bytes() != expected:
            self.scratch.fail(f"the settings file holds {self.settings_bytes()!r} instead of {expected!r}")

    def wait_for_settings(self, expected):
        self.bounds.wait(lambda: self.settings_bytes() == expected, 10000,
                         lambda: f"the settings file holds {self.settings_bytes()!r} "
                         f"instead of {expected!r}")

    def expect_opener_environment_as_given(self):
        """The program's environment reached the page opener as the program was given it:
        nothing of the program's own choices (its display, say) passes on to the browser.
        Linux only: Wine gives a Windows program an environment of its own."""
        if self.kind != "linux":
            return
        given, opened = (set((self.scratch.path / f).read_text().splitlines())
                         for f in ("given.env", "opened.env"))
        if given != opened:
            self.scratch.fail(f"the page opener's environment is not the one the program was given: "
                              f"given only {sorted(given - opened)}, the opener's only {sorted(opened - given)}")

    def expect_error_box_at_start(self, text):
        """The error box shows at start-up reading TEXT (its lines, as a screen reader reads
        them); once its OK is pressed the window is there for the user, and no page opened."""
        box = self.display.programs_window(BOX_TITLE, self.process.pid, self.bounds, self.wine_prefix)
        seen = self.reader.texts(BOX_TITLE)
        if text not in seen:
            self.scratch.fail(f"the error box reads {seen}, not '{text}'")
        print(f"the error box reads: {' / '.join(seen)}")
        self.reader.press(BOX_TITLE, "OK")
        self.bounds.wait(lambda: not self.display.windows_titled(BOX_TITLE), 5000,
                         f"the error box {box.id:#x} stayed after its OK was pressed")
        self.main_window()
        # The window answers a screen reader after the box: the program runs on.
        self.reader.texts(MAIN_TITLE)
        if not self.running():
            self.scratch.fail("the program ended after the error box")
        self.expect_no_page()

    def stop(self):
        if self.running():
            self.process.kill()
        if self.process is not None:
            self.process.wait()

    def describe(self):
        state = "none" if self.process is None else (
            "running" if self.running() else f"ended with status {self.process.returncode}")
        lines = [f"the program (process {self.process.pid if self.process else '-'}): {state}"]
        if self.running():
            lines.append(f"its window reads: {self.reader.describe_window(MAIN_TITLE)}")
        lines.append(f"the settings file: {self.settings_bytes()[:200]!r}")
        lines.append(f"the pages opened: {self.pages() or 'none'}")
        return lines


class WineProgram(Program):
    """The Windows program PATH under $WINE, in the Wine prefix of the test's own
    (WINEPREFIX), whose temporary directory holds its settings. Wine keeps its
    server where TMPDIR says: the program shares the test's, and so does every
    other Windows program the test runs beside it."""

    kind = "wine"
    page_suffix = "/"  # Wine's browser launcher writes the root path out

    def __init__(self, scratch, bounds, session, reader, path):
        super().__init__(scratch, bounds, session, reader, path)
        self.wine = os.environ["WINE"]
        self.wine_prefix = os.environ.get("WINEPREFIX")
        self.wineserver = ["bash", str(WINE_TOOLS / "wineserver.sh")]
        temp = subprocess.run(["bash", str(WINE_TOOLS / "temp_directory.sh")], capture_output=True,
                              text=True)
        if temp.returncode != 0:
            scratch.fail(f"the Wine prefix's temporary directory is not known: {temp.stderr.strip()}")
        self.settings = Path(temp.stdout.strip()) / "nelvane.ini"
        self.desktop = None
        self.desktop_name = "-"  # window_state.exe's name for the default desktop
        self.launcher = []
        self.forget()

    def command(self):
        target = [*self.launcher, self.windows_name(self.path)] if self.launcher else [self.path]
        if self.desktop:
            return [self.wine, "explorer", self.desktop, *target]
        return [self.wine, *target]

    def on_desktop(self, name):
        """Runs the program on a desktop of Wine's own, NAME, as Windows shows one."""
        self.desktop = f"/desktop={name},1024x768"
        self.desktop_name = name

    def start_shown_as(self, show):
        """The program will start with the show command SHOW in its STARTUPINFO, as a
        shortcut or "start /min" starts it: through start_shown.exe (START_SHOWN)."""
        self.launcher = [os.environ["START_SHOWN"], str(show)]

    @staticmethod
    def windows_name(path):
        """PATH as a Windows program names it, on Wine's drive for the whole file system."""
        return "Z:" + str(path).replace("/", "\\")

    def window_state(self, restore=False):
        """The main window as the system says from beside it (window_state.exe,
        WINDOW_STATE), once it shows and its program first waits for input; with
        RESTORE after bringing it back as its taskbar button does: each line's value
        by its name (minimized, active, client, frame, work area, host box, ...)."""
        result = self.scratch.path / ("restored.txt" if restore else "state.txt")
        result.unlink(missing_ok=True)
        # Not through pipes: a Wine server it starts would hold them, and the call, long after.
        subprocess.run([self.wine, os.environ["WINDOW_STATE"], self.desktop_name,
                        self.windows_name(result), *(["restore"] if restore else [])],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=self.bounds.scaled(150000) / 1000)
        if not result.exists():
            self.scratch.fail("window_state.exe gave no result")
        text = result.read_text()
        print(text, end="")
        return dict(line.split(": ", 1) for line in text.splitlines())

    def own_environment(self):
        return {}

    def windows_path(self, path):
        """PATH as the Windows program names it."""
        return subprocess.run([self.wine, "winepath", "-w", str(path)], capture_output=True,
                              text=True, check=True).stdout.strip()

    def run(self, *arguments):
        """Runs a program of Wine's own in the prefix (reg, explorer, ...), to its end."""
        return subprocess.run([self.wine, *arguments], capture_output=True, text=True,
                              timeout=self.bounds.scaled(60000) / 1000)

    def end_session(self):
        """Waits for the prefix's Wine server to end: what a session reads at its start
        (the density, the colours) is read anew at the next."""
        subprocess.run([*self.wineserver, "-w"], timeout=self.bounds.scaled(60000) / 1000)

    def stop(self):
        """A Wine server whose program was killed may keep the next window from being
        activated: the next start gets a fresh one."""
        super().stop()
        subprocess.run([*self.wineserver, "-k"], capture_output=True)
        subprocess.run([*self.wineserver, "-w"], capture_output=True)
