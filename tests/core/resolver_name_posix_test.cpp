// On POSIX a host's bytes are UTF-8: bytes that are no UTF-8 have no ASCII form.
#include "resolver_name.h"

#include <gtest/gtest.h>

namespace {

TEST(ResolverNameUtf8, bytesThatAreNoUtf8AreNoName) {
    // Latin-1 e acute, a lone lead byte, an overlong slash, a surrogate.
    for (const char* host :
         {"caf\xE9.invalid", "b\xC3.example", "\xC0\xAF.example", "\xED\xA0\x80.example"})
        EXPECT_EQ(nelvane::resolverName(host), std::nullopt) << host;
}

} // namespace
