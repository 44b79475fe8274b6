// On POSIX a host's bytes are UTF-8: bytes that are no UTF-8 have no ASCII form.
#include "resolver_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace {

TEST(ResolverNameUtf8, bytesThatAreNoUtf8AreNoName) {
    // Latin-1 e acute, a lone lead byte, an overlong slash, a surrogate.
    for (const char* host :
         {"caf\xE9.invalid", "b\xC3.example", "\xC0\xAF.example", "\xED\xA0\x80.example"})
        EXPECT_EQ(nelvane::resolverName(host), std::nullopt) << host;
}

// The letters where the browsers' processing (non-transitional) and the old
// one (transitional, IDNA 2003) part: sharp s and final sigma are kept, not
// mapped to ss and sigma, and joiners stay where a script needs them.
TEST(ResolverNameUtf8, keepsTheLettersTheOldProcessingMapped) {
    const std::pair<const char*, const char*> cases[] = {
        {"faß.de", "xn--fa-hia.de"},
        {"straße.de", "xn--strae-oqa.de"},
        {"βόλος.com", "xn--nxasmm1c.com"},
        {"ශ්‍රී.com", "xn--10cl1a0b660p.com"},
        {"نامه‌ای.com", "xn--mgba3gch31f060k.com"},
    };
    for (const auto& [host, asked] : cases)
        EXPECT_EQ(nelvane::resolverName(host), asked) << host;
}

} // namespace

namespace {

bool idnaLibraryLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libidn2.so") != std::string::npos)
            return true;
    return false;
}

// A fresh process each: whether the library is mapped depends on what ran before.
TEST(ResolverNameUtf8, loadsTheIdnaLibraryOnlyForANameThatNeedsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto expectLoaded = [](const char* host, const char* asked, bool loaded) {
        if (idnaLibraryLoaded())
            std::_Exit(2);
        if (nelvane::resolverName(host) != asked)
            std::_Exit(3);
        std::_Exit(idnaLibraryLoaded() == loaded ? 0 : 4);
    };
    EXPECT_EXIT(expectLoaded("www.example.org", "www.example.org", false),
                testing::ExitedWithCode(0), "")
        << "exit 2: loaded at start, 3: converted wrongly, 4: loaded after an ASCII name";
    EXPECT_EXIT(expectLoaded("straße.de", "xn--strae-oqa.de", true), testing::ExitedWithCode(0), "")
        << "exit 2: loaded at start, 3: converted wrongly, 4: not loaded for straße.de";
}

} // namespace
