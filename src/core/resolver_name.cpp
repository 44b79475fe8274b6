// The name the system resolver is asked for.
#include "resolver_name.h"

#include <algorithm>

namespace nelvane {

std::optional<std::string> resolverName(const std::string& host) {
    const bool ascii = std::all_of(host.begin(), host.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return host;
    return idnaToAscii(host);
}

} // namespace nelvane
