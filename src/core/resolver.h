// A blocking IPv4 lookup through the system resolver, run off the GUI thread.
// Each program's platform layer implements it (resolver_posix.cpp, resolver_win32.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ResolveResult {
    std::uint16_t error = 0;            // 0, or the sockets error code of the failure
    std::vector<std::string> addresses; // dotted-decimal, in the resolver's order
};

ResolveResult resolveIPv4(const std::string& host);

// resolveIPv4, or a stand-in the tests control; it may block.
using Resolver = std::function<ResolveResult(const std::string& host)>;
