// The application's default error handling: a failing handler ends in the error box.
#include "error_box.h"

#include <windows.h>

void ShowException(const std::exception& error) {
    const std::string text = nelvane::errorBoxText(error.what());
    // The active window of this thread is the main window when there is one.
    ::MessageBoxA(::GetActiveWindow(), text.c_str(), nelvane::applicationTitle,
                  MB_OK | MB_ICONSTOP);
}
