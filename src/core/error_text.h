// The text of the error box.
#pragma once

#include <string>

namespace nelvane {

// The message with a period added when its last character sorts after ".".
std::string errorBoxText(const std::string& message);

// The caption of every error box.
inline constexpr const char* applicationTitle = "Nelvane";

} // namespace nelvane
