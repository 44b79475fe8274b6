"""The accessibility bus of the test's own, and the program's windows read and
worked as a screen reader reads and works them: AT-SPI for the Linux program
(accessible_tree.py), MSAA for the Windows one (the reader the Windows tests
build); and a real screen reader, Orca, for the Linux program."""
import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys

import pytest
from Xlib import X

from .bounds import HARNESS

READER = [sys.executable, str(HARNESS / "accessible_tree.py")]


class AccessibilityBus:
    """A session bus and the accessibility bus found through it, both the test's
    own, their sockets in the scratch space, switched on as a screen reader does."""

    def __init__(self, scratch, bounds, display):
        self.scratch, self.bounds, self.display = scratch, bounds, display
        path = scratch.path
        started = subprocess.run(
            ["dbus-daemon", "--session", "--fork", "--nopidfile",
             f"--address=unix:path={path}/session-bus", "--print-address=1", "--print-pid=1"],
            capture_output=True, text=True, timeout=20)
        if started.returncode != 0:
            scratch.fail(f"the session bus did not start: {started.stderr.strip()}")
        address, pid = started.stdout.split("\n")[:2]
        scratch.at_end(os.kill, int(pid), 15)
        scratch.setenv("DBUS_SESSION_BUS_ADDRESS", address)
        log = open(path / "accessibility-bus.log", "w")
        scratch.at_end(log.close)
        # The launcher keeps the accessibility bus's socket in its runtime directory.
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    stdout=log, stderr=log,
                                    env=dict(os.environ, XDG_RUNTIME_DIR=str(path)))
        scratch.at_end(lambda: (launcher.terminate(), launcher.wait()))
        self.launcher = launcher
        # Asked only once it is there: a question before would have the session
        # bus start a launcher of its own.
        bounds.wait(self._named, 10000, lambda: "the accessibility bus launcher took no name: "
                    + (path / "accessibility-bus.log").read_text()[-300:])
        bounds.wait(self._switched_on, 10000, "the accessibility bus did not start")
        # The test's screen reader asks no one where the bus is: it knows.
        asked = self._dbus("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        self.address = re.search(r'string "(.*)"', asked.stdout).group(1)
        # Qt offers its windows only once a screen reader has said that it runs, unless told to always.
        scratch.setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1")

    @contextlib.contextmanager
    def answering_late(self):
        """Where the accessibility bus is comes late for the block: the launcher is
        stopped, so that a program asking the session bus has no answer until the block
        ends, as on a busy machine or at a login while the launcher is still starting.
        The address the launcher left on the X root window, which Qt 6.8 reads first,
        is away for the block too, as on a desktop whose launcher leaves none there.
        Those already on the bus stay on it."""
        atom, root = self.display.atom("AT_SPI_BUS"), self.display.root
        left = root.get_full_property(atom, X.AnyPropertyType)
        root.delete_property(atom)
        self.display.x.sync()
        os.kill(self.launcher.pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.kill(self.launcher.pid, signal.SIGCONT)
            if left is not None:
                root.change_property(atom, left.property_type, left.format, left.value)
                self.display.x.sync()

    def _dbus(self, *arguments):
        return subprocess.run(["dbus-send", "--session", "--print-reply", *arguments],
                              capture_output=True, text=True, timeout=20)

    def _named(self):
        asked = self._dbus("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus")
        return "boolean true" in asked.stdout

    def _switched_on(self):
        return self._dbus("--dest=org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                          "string:org.a11y.Status", "string:IsEnabled",
                          "variant:boolean:true").returncode == 0


class ScreenReader:
    """Reads and works windows as a screen reader does; READER is the command."""

    def __init__(self, scratch, bounds, reader=None, bus=None):
        self.scratch, self.bounds = scratch, bounds
        self.reader = reader or READER
        self.bus = bus

    def _run(self, *arguments):
        # Its own wait, within the bound of any wait on the window system.
        where = {"AT_SPI_BUS_ADDRESS": self.bus.address} if self.bus else {}
        done = subprocess.run([*self.reader, *arguments], capture_output=True, text=True,
                              timeout=self.bounds.scaled(20000) / 1000, env=dict(os.environ, **where))
        return done.returncode, done.stdout.replace("\r", ""), done.stderr.strip()

    def _lines(self, failure, *arguments):
        """The reader's lines for ARGUMENTS; fails saying FAILURE and why where it cannot."""
        status, out, err = self._run(*arguments)
        if status != 0:
            self.scratch.fail(f"{failure}: {err}")
        return out.splitlines()

    def _window_wait(self):
        """How long the reader waits for a window to show, in ms."""
        return str(int(self.bounds.scaled(10000)))

    def texts(self, title):
        """What a screen reader reads out of the window TITLE names (a regular
        expression): its name, then each showing object's name and text."""
        return self._lines(f"the window '{title}' could not be read", "--texts", title,
                           self._window_wait())

    def tree(self, application):
        return self._lines(f"the accessibility tree of {application} could not be read", application)

    def runs(self, application):
        """NAME | TEXT | RUNS of each showing object of APPLICATION's window that holds
        text: the runs of text attributes a screen reader reads the text by."""
        return self._lines(f"the texts of {application} could not be read", "--runs", application)

    def press(self, title, button):
        """Does the default action of the button named BUTTON in the window TITLE names."""
        self._lines(f"'{button}' in '{title}' could not be pressed", "--press", title, button,
                    self._window_wait())

    def shows(self, title):
        """Whether the window TITLE names is on the accessibility bus now."""
        status, out, err = self._run("--texts", title, "0")
        if status != 0 and not err.startswith("no showing window titled"):
            self.scratch.fail(f"the accessibility bus could not be read: {err}")
        return status == 0

    def describe_window(self, title):
        status, out, err = self._run("--texts", title, "0")
        return " / ".join(out.splitlines()) if status == 0 else err


class Orca:
    """A real screen reader on the test's accessibility bus: Orca, speaking through
    Speech Dispatcher and espeak-ng into ALSA's null device (no sound card), both the
    test's own, and what it spoke, read from its own log."""

    def __init__(self, scratch, bounds):
        self.scratch, self.bounds = scratch, bounds
        path = scratch.path
        conf = path / "speech-dispatcher"
        (conf / "modules").mkdir(parents=True)
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", conf / "modules")
        (conf / "speechd.conf").write_text('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                                           'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                                           'DefaultModule espeak-ng\n')
        scratch.setenv("SPEECHD_ADDRESS", f"unix_socket:{path / 'speech.sock'}")
        out = open(path / "speech-dispatcher.out", "w")
        scratch.at_end(out.close)
        speech = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method",
             "unix_socket", "--socket-path", str(path / "speech.sock"), "--config-dir", str(conf),
             "--log-dir", str(path)],
            stdout=out, stderr=out, env=dict(os.environ, XDG_RUNTIME_DIR=str(path)))
        scratch.at_end(lambda: (speech.terminate(), speech.wait()))
        bounds.wait(lambda: (path / "speech.sock").is_socket(), 10000,
                    lambda: "Speech Dispatcher did not start: "
                    + (path / "speech-dispatcher.out").read_text()[-300:])
        # Orca runs once a user, and looks for another by its process name: as
        # root it gets a process table of its own, so that tests run side by side.
        own_processes = []
        if os.getuid() == 0:
            own_processes = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
        elif subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                            capture_output=True).returncode == 0:
            pytest.skip("another Orca of this user runs, and Orca runs once a user")
        for folder in ("orca-home", "orca-settings"):
            (path / folder).mkdir()
        # Orca writes its log through a buffer, unless to a terminal: it writes
        # to one that script keeps, which writes each line out as it comes.
        self.log = path / "orca.log"
        orca_out = open(path / "orca.out", "w")
        scratch.at_end(orca_out.close)
        self.process = subprocess.Popen(
            [*own_processes, "script", "--quiet", "--flush", "--return", "--command",
             f"orca --user-prefs '{path / 'orca-settings'}' --debug-file /dev/stdout", str(self.log)],
            stdin=subprocess.DEVNULL, stdout=orca_out, stderr=orca_out,
            env=dict(os.environ, HOME=str(path / "orca-home"), XDG_RUNTIME_DIR=str(path),
                     GSETTINGS_BACKEND="memory"))
        scratch.at_end(self._stop)
        scratch.witness(lambda: [f"Orca spoke last: {' / '.join(self.spoken()[-6:]) or 'nothing'}"])
        bounds.wait(lambda: "Screen reader on" in self.spoken(), 30000,
                    lambda: "Orca did not start: " + (path / "orca.out").read_text()[-300:])
        self.mark()

    def _stop(self):
        """unshare ignores the signal to end; the first process of Orca's own table is
        ended by force, and the whole table with it."""
        child = subprocess.run(["pgrep", "-P", str(self.process.pid)], capture_output=True,
                               text=True).stdout.split()
        try:
            os.kill(int(child[0]) if child else self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()

    def spoken(self):
        """Every line Orca has spoken, the keys it echoed included, without the period
        that ends a sentence (Orca 48 leaves off some) or a space."""
        if not self.log.exists():
            return []
        lines = []
        for line in self.log.read_text(errors="replace").replace("\r", "").splitlines():
            if " SPEECH OUTPUT: '" not in line:
                continue
            said = line.split(" SPEECH OUTPUT: '", 1)[1]
            said = re.sub(r" *\{.*$", "", said)
            said = re.sub(r"'$", "", said).rstrip()
            lines.append(re.sub(r"\.$", "", said))
        return lines

    def mark(self):
        """Marks the lines spoken so far: expect_spoken reads what came after."""
        self.marked = len(self.spoken())

    def expect_spoken(self, *wanted):
        """Waits until the lines Orca spoke since the mark hold lines matching the regular
        expressions WANTED, one after the other; fails saying what it spoke instead."""
        def holds():
            said = self.spoken()[self.marked:]
            return any(all(re.fullmatch(f"(?:{w})", said[i + j]) for j, w in enumerate(wanted))
                       for i in range(len(said) - len(wanted) + 1))
        self.bounds.wait(holds, 10000, lambda: f"Orca spoke '{' / '.join(self.spoken()[self.marked:])}', "
                         f"not '{' / '.join(wanted)}'")
        print(f"Orca: '{' / '.join(self.spoken()[self.marked:])}'")
