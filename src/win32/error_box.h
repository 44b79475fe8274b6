// The application's default error handling: a failing handler ends in the error box.
#pragma once

#include "error_text.h"

#include <exception>
#include <string>

// The modal stop box captioned with the application title, over the main window.
void ShowException(const std::exception& error);

// Shows the stop box and returns when it is closed (stop_box.cpp); tests put a
// recorder in its place.
void showStopBox(const char* caption, const std::string& text);

template <typename Handler> void runHandler(Handler&& handler) noexcept {
    nelvane::runHandler(std::forward<Handler>(handler), ShowException);
}
