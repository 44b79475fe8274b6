"""Where no display answers (an ssh shell, a service, a DISPLAY left over from
an X session that has ended), the program says so and fails, touching
nothing; --help and --version answer without a display. Other arguments are
ignored. Linux only: a Windows program always has the desktop it was started on."""
import os
import re
import subprocess

import pytest

from support.sessions import unused_x_display

NO_DISPLAY = ("nelvane: no display found: no X server answers at DISPLAY, and no Wayland "
              "compositor at WAYLAND_DISPLAY")


STALE = unused_x_display()
# DISPLAY, WAYLAND_DISPLAY, arguments, status, what it prints (stdout, else stderr).
CASES = [
    ("", "", ["--help"], 0, r"^Usage: nelvane \[--help \| --version\]$"),
    ("", "", ["--version"], 0, r"^nelvane [0-9]+\.[0-9]+\.[0-9]+$"),
    ("", "", [], 1, NO_DISPLAY),
    ("", "", ["--frobnicate"], 1, NO_DISPLAY),
    (STALE, "", [], 1, NO_DISPLAY),
    (STALE, "wayland-none", [], 1, NO_DISPLAY),
    (STALE, "", ["--help"], 0, r"^Usage: nelvane"),
]


@pytest.mark.linux
@pytest.mark.parametrize("display, wayland, arguments, status, says", CASES)
def test_no_display(scratch, program_path, display, wayland, arguments, status, says):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM")}
    environment.update(XDG_RUNTIME_DIR=str(scratch.path), TMPDIR=str(scratch.path))
    environment.update({k: v for k, v in (("DISPLAY", display), ("WAYLAND_DISPLAY", wayland)) if v})
    ran = subprocess.run([program_path, *arguments], env=environment, capture_output=True,
                         text=True, stdin=subprocess.DEVNULL, timeout=60)
    case = f"DISPLAY='{display}' WAYLAND_DISPLAY='{wayland}' nelvane {' '.join(arguments)}"
    assert ran.returncode == status, f"{case}: status {ran.returncode}: {ran.stderr}"
    if status == 0:
        assert re.search(says, ran.stdout, re.M), f"{case} printed: {ran.stdout}"
        assert not ran.stderr, f"{case} complained: {ran.stderr}"
    else:
        assert ran.stderr.rstrip("\n") == says, f"{case} said: {ran.stderr}"
    assert not (scratch.path / "nelvane.ini").exists(), f"{case} touched the settings file"
