// What a link label hands to the desktop shell.
#pragma once

#include <cstdint>
#include <string>

namespace nelvane {

enum TAddressType : std::uint8_t { atMail = 0, atPage = 1 };
enum TWindowSize : std::uint8_t { wsMaximized = 0, wsMinimized = 1, wsNormal = 2 };

// The address, behind "mailto:" for a mail address.
std::string linkTarget(TAddressType addressType, const std::string& address);

} // namespace nelvane
