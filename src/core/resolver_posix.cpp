// POSIX implementation of resolver.h through getaddrinfo.
#include "resolver.h"

#include "resolver_name.h"

#include <memory>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace nelvane {

namespace {

// The Windows sockets codes for the same failures, so that every platform
// reports a lookup failure alike.
std::uint16_t socketsErrorFor(int gaiError) {
    constexpr std::uint16_t tryAgain = 11002;
    constexpr std::uint16_t noRecovery = 11003;
    constexpr std::uint16_t noData = 11004;
    switch (gaiError) {
    case EAI_NONAME:
        return hostNotFoundError;
    case EAI_AGAIN:
        return tryAgain;
    // The name exists but has no IPv4 address, unlike EAI_NONAME, where the name itself is
    // unknown.
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
        return noData;
    // Failures of memory or of the system land here too, so the caller sees 11003 for them.
    default:
        return noRecovery;
    }
}

} // namespace

ResolveResult resolveIPv4(const std::string& host) {
    const auto name = resolverName(host);
    if (!name)
        return {hostNotFoundError, {}};
    // Zeroed because getaddrinfo requires every hint field not in use to be zero or null.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one entry per address
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(name->c_str(), nullptr, &hints, &found);
    // Takes ownership before the status check, so each return frees the list; after a failure
    // found is still null and the deleter does not run.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, ::freeaddrinfo);
    if (status != 0)
        return {socketsErrorFor(status), {}};

    ResolveResult result;
    for (const addrinfo* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        // The cast holds because the AF_INET hint limits the entries to IPv4.
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr)
            result.addresses.emplace_back(text);
    }
    // Error 0 must come with at least one address: MainForm::lookupDone takes the front one
    // unchecked.
    if (result.addresses.empty())
        result.error = socketsErrorFor(EAI_NODATA);
    return result;
}

} // namespace nelvane
