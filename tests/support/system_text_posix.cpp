// POSIX implementation of system_text.h: the system's 8-bit encoding is UTF-8.
#include "system_text.h"

namespace nelvane::testing {

std::optional<std::string> systemText(const std::string& utf8) {
    return utf8;
}

} // namespace nelvane::testing
