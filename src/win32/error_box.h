// The application's default error handling: a failing handler ends in the error box.
#pragma once

#include "error_text.h"

#include <exception>

// The modal stop box captioned with the application title, over the main window.
void ShowException(const std::exception& error);

template <typename Handler> void runHandler(Handler&& handler) noexcept {
    nelvane::runHandler(std::forward<Handler>(handler), ShowException);
}
