// Windows implementation of resolver.h through the sockets' blocking gethostbyname.
#include "resolver.h"

#include "host_addresses.h"
#include "resolver_name.h"
#include "sockets_started.h"

namespace nelvane {

ResolveResult resolveIPv4(const std::string& host) {
    const auto name = resolverName(host);
    if (!name)
        return {hostNotFoundError, {}};
    const SocketsStarted sockets;
    if (sockets.error() != 0)
        return {static_cast<std::uint16_t>(sockets.error()), {}};
    const hostent* found = ::gethostbyname(name->c_str());
    if (found == nullptr)
        return {static_cast<std::uint16_t>(::WSAGetLastError()), {}};
    return answerOf(*found);
}

} // namespace nelvane
