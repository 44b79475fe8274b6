// Prints the IPv4 addresses the Windows sockets give for a host, in their order,
// asked as the program asks: for an end-to-end test to learn the system's order.
// Usage: resolve_probe.exe HOST
#include "resolver.h"

using nelvane::resolveIPv4;
using nelvane::ResolveResult;

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: resolve_probe.exe HOST\n", stderr);
        return 2;
    }
    const ResolveResult result = resolveIPv4(argv[1]);
    if (result.error != 0) {
        std::fprintf(stderr, "lookup failed: error %u\n", unsigned{result.error});
        return 1;
    }
    for (const std::string& address : result.addresses)
        std::printf("%s\n", address.c_str());
    return 0;
}
