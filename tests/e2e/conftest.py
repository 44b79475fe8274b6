"""The end-to-end tests' fixtures: each thing a test owns, set up when a test
names it and removed at the test's end, whatever the test's outcome, in the
reverse order: the scratch space, the bounds of every wait, the X display,
the accessibility bus and the screen reader, the resolver, the window manager
and the program. A failure says what the test saw."""
import ctypes
import os
import subprocess
from pathlib import Path

import pytest

from support.accessibility import AccessibilityBus, Orca, ScreenReader
from support.bounds import HARNESS, Bounds
from support.program import Program, WineProgram
from support.resolver import Resolver, Unusable
from support.scratch import Failure, Scratch
from support.sessions import Openbox, Panels, Session
from support.xdisplay import XDisplay

CLONE_NEWNET = 0x40000000


def pytest_addoption(parser):
    parser.addoption("--program", help="the program under test (default: build/nelvane)")
    parser.addoption("--only", help="runs the test function test_ONLY, all its cases, or test_ONLY[CASE]")


def pytest_configure(config):
    # As root the tests run in a network namespace of their own, loopback up, as
    # x_display.sh runs them: their X servers' abstract sockets are theirs alone.
    if os.getuid() == 0 and not os.environ.get("NELVANE_E2E_NETWORK"):
        if ctypes.CDLL(None, use_errno=True).unshare(CLONE_NEWNET) == 0:
            subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
            os.environ["NELVANE_E2E_NETWORK"] = "own"


def pytest_runtest_setup(item):
    windows = (item.config.getoption("program") or "").endswith(".exe")
    if item.get_closest_marker("linux") and windows:
        pytest.skip("a test of the Linux program (its description says why)")
    if item.get_closest_marker("windows") and not windows:
        pytest.skip("a test of the Windows program (its description says why)")


def pytest_collection_modifyitems(config, items):
    only = config.getoption("only")
    if only:
        chosen = [item for item in items if f"test_{only}" in (item.name, item.originalname)]
        config.hook.pytest_deselected(items=[i for i in items if i not in chosen])
        items[:] = chosen


outcomes = {"passed": 0, "skipped": 0, "failed": 0}


def pytest_runtest_logreport(report):
    if report.when == "call" or report.outcome != "passed":
        outcomes[report.outcome] += 1


def pytest_sessionfinish(session, exitstatus):
    # ctest counts a test that exits 77 as skipped.
    if outcomes["skipped"] and not outcomes["passed"] and not outcomes["failed"]:
        session.exitstatus = 77


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    scratch = item.funcargs.get("scratch") if hasattr(item, "funcargs") else None
    if report.failed and scratch is not None and not scratch.reported and (
            call.excinfo is None or not isinstance(call.excinfo.value, Failure)):
        scratch.reported = True
        report.sections.append(("what the test saw", scratch.what_it_saw()))


@pytest.fixture
def scratch(request):
    space = Scratch(request.node.name)
    yield space
    space.close()


@pytest.fixture
def program_path(request):
    given = request.config.getoption("program")
    return given or str(Path(__file__).resolve().parents[2] / "build" / "nelvane")


@pytest.fixture
def program_kind(program_path):
    """linux, or wine: a Windows program (.exe) run under $WINE."""
    return "wine" if program_path.endswith(".exe") else "linux"


@pytest.fixture
def wine_prefix(scratch):
    """A Wine prefix of the test's own, a copy of the template the Windows tests made,
    so that tests run side by side."""
    template = os.environ.get("NELVANE_PREFIX_TEMPLATE")
    if template:
        prefix = scratch.path / "prefix"
        made = subprocess.run(["bash", str(HARNESS / "wine_prefix.sh"), template, str(prefix)],
                              capture_output=True, text=True)
        if made.returncode != 0:
            scratch.fail(f"no Wine prefix of the test's own: {made.stderr.strip()}")
        scratch.setenv("WINEPREFIX", str(prefix))
    return os.environ["WINEPREFIX"]


@pytest.fixture
def bounds(request, scratch, program_kind):
    """The bounds of every wait, by the slowness measured right before the test."""
    if program_kind == "wine":
        request.getfixturevalue("wine_prefix")
    return Bounds(scratch, program_kind)


@pytest.fixture
def display(scratch):
    return XDisplay(scratch)


@pytest.fixture
def reader(scratch, bounds, display, program_kind):
    """A screen reader: on the accessibility bus of the test's own for the Linux
    program; through MSAA, which Wine answers itself, for the Windows one."""
    if program_kind == "wine":
        return ScreenReader(scratch, bounds, [os.environ["WINE"], os.environ["ACCESSIBLE_TREE"]])
    return ScreenReader(scratch, bounds, bus=AccessibilityBus(scratch, bounds, display))


@pytest.fixture
def orca(scratch, bounds, reader):
    """Orca on the test's accessibility bus, and what it speaks."""
    return Orca(scratch, bounds)


@pytest.fixture
def resolver(request, scratch, bounds):
    if os.getuid() != 0:
        pytest.skip("a network namespace needs root")
    zone = request.node.get_closest_marker("zone")
    try:
        return Resolver(scratch, bounds, zone.args if zone else ())
    except Unusable as why:
        pytest.skip(str(why))


@pytest.fixture
def openbox(scratch, bounds, display):
    return Openbox(scratch, bounds, display)


@pytest.fixture
def panels(scratch, bounds, display, openbox):
    """A desktop's panels down the left edge (100 pixels) and along the bottom (80)."""
    return Panels(scratch, bounds, display, 100, 80)


@pytest.fixture
def session(request, scratch, bounds, display, program_kind):
    """The session the test's parameter "session" names; the test's X display alone by
    default, the only one for the Windows program: Wine shows it through X."""
    name = getattr(request, "param", "x11")
    if program_kind == "wine" and name != "x11":
        pytest.skip(f"a session of the Linux program's ({name})")
    return Session(name, scratch, bounds, display)


@pytest.fixture
def program(request, scratch, bounds, session, reader, program_path, program_kind):
    kind = WineProgram if program_kind == "wine" else Program
    started = kind(scratch, bounds, session, reader, program_path)
    if request.node.get_closest_marker("zone"):
        started.prefix = request.getfixturevalue("resolver").runner()
    return started
