// The shell's show command for the window of a program it opens.
#pragma once

#include "link_target.h"

#include <windows.h>

namespace nelvane {

constexpr int showCommand(TWindowSize windowSize) {
    switch (windowSize) {
    case wsMaximized:
        return SW_SHOWMAXIMIZED;
    case wsMinimized:
        return SW_SHOWMINIMIZED;
    default:
        return SW_SHOWNORMAL;
    }
}

} // namespace nelvane
