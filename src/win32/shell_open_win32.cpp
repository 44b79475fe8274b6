// Windows implementation of shell_open.h: the shell's "open" verb, as Explorer's double click.
#include "shell_open.h"

#include <shellapi.h>
#include <windows.h>

// No owner window, and empty parameters and directory rather than none.
void shellOpen(const std::string& target, int showCommand) {
    ::ShellExecuteA(nullptr, "open", target.c_str(), "", "", showCommand);
}
