// Hands a target to the desktop shell, the way a user's double click would open it.
#pragma once

#include <string>

// The shell's result is not examined: a target it cannot open goes unnoticed.
void shellOpen(const std::string& target, int showCommand);
