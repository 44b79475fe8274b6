// Windows implementation of resolver.h through the sockets' blocking gethostbyname.
#include "resolver.h"

#include "host_addresses.h"
#include "resolver_name.h"

namespace nelvane {

namespace {

// The sockets library for as long as the lookup runs.
class SocketsStarted {
public:
    SocketsStarted() {
        WSADATA data{};
        error_ = ::WSAStartup(MAKEWORD(1, 1), &data);
    }
    SocketsStarted(const SocketsStarted&) = delete;
    SocketsStarted& operator=(const SocketsStarted&) = delete;
    ~SocketsStarted() {
        if (error_ == 0)
            ::WSACleanup();
    }
    int error() const { return error_; }

private:
    int error_;
};

} // namespace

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
