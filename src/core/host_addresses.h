// The answer a host entry of the Windows sockets gives.
#pragma once

#include "resolver.h"

#include <winsock2.h>

#include <string>
#include <vector>

namespace nelvane {

// Dotted-decimal text, in the resolver's order.
inline std::vector<std::string> addressesOf(const hostent& host) {
    std::vector<std::string> addresses;
    for (char** entry = host.h_addr_list; *entry != nullptr; ++entry) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(*entry);
        addresses.push_back(std::to_string(bytes[0]) + '.' + std::to_string(bytes[1]) + '.' +
                            std::to_string(bytes[2]) + '.' + std::to_string(bytes[3]));
    }
    return addresses;
}

// Its addresses; a host without any is the sockets' "no data" failure.
inline ResolveResult answerOf(const hostent& host) {
    std::vector<std::string> addresses = addressesOf(host);
    if (addresses.empty())
        return {WSANO_DATA, {}};
    return {0, std::move(addresses)};
}

} // namespace nelvane
