"""The accessibility bus of the test's own, and the program's windows read and
worked as a screen reader reads and works them: AT-SPI for the Linux program
(accessible_tree.py), MSAA for the Windows one (the reader the Windows tests
build)."""
import os
import subprocess
import sys

from .bounds import HARNESS

READER = [sys.executable, str(HARNESS / "accessible_tree.py")]


class AccessibilityBus:
    """A session bus and the accessibility bus found through it, both the test's
    own, their sockets in the scratch space, switched on as a screen reader does."""

    def __init__(self, scratch, bounds):
        self.scratch, self.bounds = scratch, bounds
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
        # Asked only once it is there: a question before would have the session
        # bus start a launcher of its own.
        bounds.wait(self._named, 10000, lambda: "the accessibility bus launcher took no name: "
                    + (path / "accessibility-bus.log").read_text()[-300:])
        bounds.wait(self._switched_on, 10000, "the accessibility bus did not start")
        # Qt offers its windows only once a screen reader has said that it runs, unless told to always.
        scratch.setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1")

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

    def __init__(self, scratch, bounds, reader=None):
        self.scratch, self.bounds = scratch, bounds
        self.reader = reader or READER

    def _run(self, *arguments):
        # Its own wait, within the bound of any wait on the window system.
        done = subprocess.run([*self.reader, *arguments], capture_output=True, text=True,
                              timeout=self.bounds.scaled(20000) / 1000)
        return done.returncode, done.stdout.replace("\r", ""), done.stderr.strip()

    def texts(self, title):
        """What a screen reader reads out of the window TITLE names (a regular
        expression): its name, then each showing object's name and text."""
        status, out, err = self._run("--texts", title, str(int(self.bounds.scaled(10000))))
        if status != 0:
            self.scratch.fail(f"the window '{title}' could not be read: {err}")
        return out.splitlines()

    def tree(self, application):
        status, out, err = self._run(application)
        if status != 0:
            self.scratch.fail(f"the accessibility tree of {application} could not be read: {err}")
        return out.splitlines()

    def press(self, title, button):
        """Does the default action of the button named BUTTON in the window TITLE names."""
        status, out, err = self._run("--press", title, button, str(int(self.bounds.scaled(10000))))
        if status != 0:
            self.scratch.fail(f"'{button}' in '{title}' could not be pressed: {err}")

    def describe_window(self, title):
        status, out, err = self._run("--texts", title, "0")
        return " / ".join(out.splitlines()) if status == 0 else err
