// A blocking IPv4 lookup through the system resolver, run off the GUI thread.
// One implementation per platform (resolver_posix.cpp, resolver_win32.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nelvane {

// The Windows sockets code of a host the resolver does not know (WSAHOST_NOT_FOUND),
// which every platform reports alike.
constexpr std::uint16_t hostNotFoundError = 11001;

struct ResolveResult {
    std::uint16_t error = 0;            // 0, or the sockets error code of the failure
    std::vector<std::string> addresses; // dotted-decimal, in the resolver's order
};

// A host with non-ASCII letters is asked for by its ASCII form (resolver_name.h);
// one that has none is not found.
ResolveResult resolveIPv4(const std::string& host);

// resolveIPv4, or a stand-in the tests control; it may block.
using Resolver = std::function<ResolveResult(const std::string& host)>;

} // namespace nelvane
