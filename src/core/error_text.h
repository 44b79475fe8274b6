// The text of the error box.
#pragma once

#include <exception>
#include <string>

namespace nelvane {

// The message with a period added when its last character sorts after ".".
std::string errorBoxText(const std::string& message);

// The caption of every error box.
inline constexpr const char* applicationTitle = "Nelvane";

// Runs one event handler; an error it raises is shown, and the program goes on.
template <typename Handler, typename ShowError>
void runHandler(Handler&& handler, ShowError&& showError) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        showError(error);
    }
}

} // namespace nelvane
