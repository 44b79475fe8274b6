// The modal stop box of error_box.h.
#include "error_box.h"

#include <windows.h>

// The active window of this thread is the main window when there is one.
void showStopBox(const char* caption, const std::string& text) {
    ::MessageBoxA(::GetActiveWindow(), text.c_str(), caption, MB_OK | MB_ICONSTOP);
}
