// The application's default error handling: a failing handler ends in the error box.
#pragma once

#include "error_text.h"

#include <windows.h>

#include <exception>
#include <string>

// The window every error box belongs to: the main window from its creation to
// its end, whether it is active or not; none before and after.
void setErrorBoxOwner(HWND window);

// The modal stop box captioned with the application title, over the main window.
void ShowException(const std::exception& error);

// Shows the stop box owned by OWNER (none: by no window) and returns when it
// is closed (stop_box.cpp); tests put a recorder in its place.
void showStopBox(HWND owner, const char* caption, const std::string& text);

// Asks the system for the user's attention to a window as FLASH says
// (flash_window.cpp); tests put a recorder in its place.
void flashWindow(const FLASHWINFO& flash);

template <typename Handler> void runHandler(Handler&& handler) noexcept {
    nelvane::runHandler(std::forward<Handler>(handler), ShowException);
}
