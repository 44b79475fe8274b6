// Hands a target to the desktop shell, the way a user's double click would open it.
// Each program's platform layer implements it (shell_open_desktop.cpp,
// shell_open_win32.cpp); tests put a recorder in its place.
#pragma once

#include "link_target.h"

#include <string>

namespace nelvane {

// The opened program's window comes at WINDOWSIZE where the platform can say
// so. The shell's result is not examined: a target it cannot open goes unnoticed.
void shellOpen(const std::string& target, TWindowSize windowSize);

} // namespace nelvane
