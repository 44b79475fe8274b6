"""A DLL planted beside the Windows program never runs: for each name the program
imports, names in its own bytes, or the running program loads, a marker DLL
of that name lies in the program's folder through a whole run (start, an
empty Open and its error box, Open of an address, the close), all of them
together, and one name at a time should any run; Wine is told to prefer a DLL
of that name found on the search path to its own, as Windows does for every
DLL that is not one of its KnownDLLs."""
import os
import re
import shutil
import subprocess
from pathlib import Path

import pytest

from support.scratch import Failure
from support.xdisplay import BOX_TITLE, MAIN_TITLE

SOURCES = Path(__file__).resolve().parents[2]
# Loads that Wine itself makes before any code of the program runs, or that
# it makes past the program's restriction, with why: planted, they run or
# break the start whatever the program does, so they are not planted.
WINES_OWN = {
    "kernelbase": "an import of Wine's kernel32",
    "ucrtbase": "an import of Wine's msvcrt",
    "version": "an import of Wine's user32",
    "win32u": "an import of Wine's user32 and gdi32",
    "zlib1": "an import of Wine's gdi32",
    "uxtheme": "loaded by Wine's user32 as it starts, before the program's first code",
    "msimg32": "delay-loaded by Wine's uxtheme, which Wine 8 searches for in the program's folder "
               "whatever the program restricted",
}


def known_dlls():
    """Windows maps its KnownDLLs from its system folder whatever the program's folder
    holds; Wine 8 has no KnownDLLs and would take a planted one: they are not planted
    (scripts/check-windows-exe.sh checks that the program imports no other DLL). Nor
    is the marker's own import, kernel32."""
    lines = (SOURCES / "src" / "win32" / "known_dlls.txt").read_text().splitlines()
    return {line.strip().lower() for line in lines if line.strip() and not line.startswith("#")}


def loaded_by_the_program(trace):
    """The DLLs Wine's load trace (+pid,+loaddll) says the program's process loaded.
    Its lines begin with the process's id; the program's is the one that loaded it."""
    text = trace.read_text(errors="replace")
    found = re.search(r'^([0-9a-f]+):.*Loaded L"[^"]*\\nelvane\.exe"', text, re.M)
    if not found:
        return set()
    return {name.lower() for name in re.findall(
        rf'^{found[1]}:.*Loaded L"[^"]*\\([^\\"]*)\.dll"', text, re.M | re.I)}


def imported_by(exe):
    dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", str(exe)], capture_output=True,
                          text=True, check=True).stdout
    return {name.lower() for name in re.findall(r"^\s*DLL Name: (.*)\.dll$", dump, re.M | re.I)}


def named_in(exe):
    return {name.lower().decode() for name in re.findall(rb"([a-z0-9_.-]+)\.dll", exe.read_bytes(), re.I)}


@pytest.mark.windows
def test_planted_dlls(program, reader, bounds, scratch):
    folder = scratch.path / "unpacked"
    folder.mkdir()
    shutil.copy(program.path, folder / "nelvane.exe")
    program.path = str(folder / "nelvane.exe")
    trace = scratch.path / "trace"
    overrides = os.environ.get("WINEDLLOVERRIDES", "")

    def whole_run(debug, more_overrides):
        """One whole run with Wine's debug channels and the extra DLL overrides given."""
        program.environment.update(WINEDEBUG=debug,
                                   WINEDLLOVERRIDES=";".join(filter(None, [overrides, more_overrides])))
        program.forget()
        program.start(errors=trace)
        bounds.wait(lambda: not program.running() or program.display.windows_titled(MAIN_TITLE), 20000,
                    "the program neither showed its window nor ended")
        if not program.running():
            scratch.fail("the program ended at its start")
        window = program.wait_for_input()
        program.press_open()  # with the host box empty: the error box
        program.display.programs_window(BOX_TITLE, program.process.pid, bounds, program.wine_prefix)
        reader.press(BOX_TITLE, "OK")
        bounds.wait(lambda: not program.display.windows_titled(BOX_TITLE), 5000,
                    "the error box stayed after its OK was pressed")
        program.display.give_keyboard(window, bounds)
        program.press("shift+Tab", "shift+Tab")
        program.type("127.0.0.1")
        program.press_open()
        program.expect_opened("http://127.0.0.1")
        program.wait_for_exit()

    # The names the program loads in a run without any plant.
    whole_run("+pid,+loaddll", "")
    names = (loaded_by_the_program(trace) | imported_by(program.path) | named_in(Path(program.path))) \
        - {"kernel32", "ntdll"} - known_dlls()
    program.stop()
    planted = []
    for name in sorted(names):
        if name in WINES_OWN:
            print(f"{name}: not planted, Wine's own load ({WINES_OWN[name]})")
        else:
            planted.append(name)
    assert planted, f"no name to plant among: {sorted(names)}"

    def run_planted(names):
        """Plants NAMES and has a whole run; where a marker ran from, or why the run
        did not end normally; None when neither."""
        for old in list(folder.glob("*.dll")) + list(folder.glob("*.ran")):
            old.unlink()
        for name in names:
            shutil.copy(os.environ["PLANTED_DLL"], folder / f"{name}.dll")
        try:
            whole_run("-all", ";".join(f"{name}=n,b" for name in names))
            failed = None
        except Failure as failure:
            failed = f"the run did not end normally: {str(failure).splitlines()[0]}"
        program.stop()
        ran = " ".join(f.read_text().strip() for f in sorted(folder.glob("*.ran")))
        return f"RAN from {ran}" if ran else failed

    print(f"planted together: {' '.join(planted)}")
    outcome = run_planted(planted)
    if outcome is None:
        print("none taken")
        return
    print(f"together: {outcome}; one at a time:")
    taken = []
    for name in planted:
        alone = run_planted([name])
        print(f"{name}: {alone or 'not taken'}")
        if alone:
            taken.append(name)
    scratch.fail(f"the program took planted DLLs: {' '.join(taken) or 'none alone, only together'}")
