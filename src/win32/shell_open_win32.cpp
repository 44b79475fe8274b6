// Windows implementation of shell_open.h: the shell's "open" verb, as Explorer's double click.
#include "shell_open.h"

#include "show_command.h"

#include <windows.h>

#include <shellapi.h> // after windows.h, which it needs

// No owner window, and empty parameters and directory rather than none.
void nelvane::shellOpen(const std::string& target, TWindowSize windowSize) {
    ::ShellExecuteA(nullptr, "open", target.c_str(), "", "", showCommand(windowSize));
}
