// Facts of the main window that every front end shares.
#pragma once

#include <string>

namespace nelvane {

inline constexpr const char* mainWindowCaption = "Nelvane by Trobisk systems";
inline constexpr int clientWidth = 332; // pixels at 96 dpi
inline constexpr int clientHeight = 29;
inline constexpr int closeDelayMs = 4000; // after the first lookup finished

// The page opened for a resolved address.
inline std::string pageUrl(const std::string& address) {
    return "http://" + address;
}

} // namespace nelvane
