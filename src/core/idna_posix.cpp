// POSIX implementation of idnaToAscii (resolver_name.h) through libidn2, on
// UTF-8 text whatever the locale: UTS #46 non-transitional processing, as browsers do.
#include "resolver_name.h"

#include <idn2.h>

#include <memory>

namespace nelvane {

std::optional<std::string> idnaToAscii(const std::string& host) {
    char* converted = nullptr;
    // Rejects bytes that are no UTF-8, refused labels, and labels or names too long.
    const int status = ::idn2_to_ascii_8z(host.c_str(), &converted, IDN2_NONTRANSITIONAL);
    const std::unique_ptr<char, decltype(&::idn2_free)> owned(converted, ::idn2_free);
    if (status != IDN2_OK)
        return std::nullopt;
    return std::string(owned.get());
}

} // namespace nelvane
