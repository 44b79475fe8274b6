"""The Windows program restricts the DLL search of its process to the system
folder alone: what it asks of SetDefaultDllDirectories, as Wine's relay trace
of the running program records it, is LOAD_LIBRARY_SEARCH_SYSTEM32 (0x800)
and nothing else, and nothing widens the search after it. Under Wine 8 a
planted DLL cannot show it: Wine loads none from the program's folder under
LOAD_LIBRARY_SEARCH_DEFAULT_DIRS either."""
import re

import pytest

# The calls that set where DLLs are searched for, the only ones traced.
SEARCH_CALLS = ("SetDefaultDllDirectories", "LdrSetDefaultDllDirectories", "SetDllDirectoryA",
                "SetDllDirectoryW", "AddDllDirectory", "LdrAddDllDirectory", "SetSearchPathMode")
ASKED = re.compile(r"(KERNEL32\.SetDefaultDllDirectories|ntdll\.LdrSetDefaultDllDirectories)\(0*800\)")


@pytest.mark.windows
def test_dll_search_system_folder(program, scratch):
    program.run("reg", "add", r"HKCU\Software\Wine\Debug", "/v", "RelayInclude", "/t", "REG_SZ",
                "/d", ";".join(SEARCH_CALLS), "/f")
    trace = scratch.path / "trace"
    program.environment["WINEDEBUG"] = "+pid,+loaddll,+relay"
    program.start(errors=trace)
    program.wait_for_input()
    program.close()
    program.wait_for_exit()

    # Wine's trace lines begin with the process's id; the program's is the one that loaded it.
    text = trace.read_text(errors="replace")
    process = re.search(r'^([0-9a-f]+):.*Loaded L"[^"]*\\nelvane\.exe"', text, re.M)
    if not process:
        scratch.fail(f"the trace names no process that loaded the program: {text[:300]}")
    # The relay's calls into DLLs, not its lines of window procedures and entry points.
    calls = re.findall(rf"^{process[1]}:[0-9a-f]+:Call ([A-Za-z0-9_]+\.[A-Za-z0-9_]+\([^)]*\))",
                       text, re.M)
    print("the program's calls that set the DLL search:", *calls, sep="\n  ")
    if "KERNEL32.SetDefaultDllDirectories" not in " ".join(c for c in calls if ASKED.fullmatch(c)):
        scratch.fail("the program did not ask SetDefaultDllDirectories for the system folder alone (0x800)")
    others = [call for call in calls if not ASKED.fullmatch(call)]
    if others:
        scratch.fail(f"the DLL search was set otherwise too: {' '.join(others)}")
    print("the DLL search restricted to the system folder alone, and to nothing else")
