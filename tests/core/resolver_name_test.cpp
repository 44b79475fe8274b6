// The name the resolver is asked for: ASCII hosts as they are, others by their IDNA ASCII form.
#include "resolver_name.h"

#include "system_text.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* host; // UTF-8; the test hands it over in the system's 8-bit encoding
    std::optional<std::string> asked;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.host << '"';
}

class ResolverName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResolverName, isTheAsciiFormOfTheHost) {
    const auto host = nelvane::testing::systemText(GetParam().host);
    if (!host)
        GTEST_SKIP() << "the system's 8-bit encoding cannot hold this host";
    EXPECT_EQ(nelvane::resolverName(*host), GetParam().asked);
}

const std::string a55(55, 'a');
const std::string a56(56, 'a');
const std::string longestLabel = "\u00FC" + a55 + ".example";
const std::string labelTooLong = "\u00FC" + a56 + ".example";

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolverName,
    ::testing::Values(
        // All ASCII: byte for byte, whatever IDNA would say of it.
        NameCase{"example.org", "example.org"}, NameCase{"EXAMPLE.Org.", "EXAMPLE.Org."},
        NameCase{"under_score..example", "under_score..example"},
        NameCase{"b\u00FCcher.example", "xn--bcher-kva.example"},
        NameCase{"B\u00DCCHER.example", "xn--bcher-kva.example"},
        NameCase{"www.b\u00FCcher.example.", "www.xn--bcher-kva.example."},
        NameCase{"m\u00FCnchen.de", "xn--mnchen-3ya.de"},
        NameCase{"\u043F\u0440\u0438\u043C\u0435\u0440.\u0440\u0444", "xn--e1afmkfd.xn--p1ai"},
        NameCase{longestLabel.c_str(), "xn--" + a55 + "-oxf.example"},
        NameCase{labelTooLong.c_str(), std::nullopt},
        // A control character is in no host name.
        NameCase{"caf\u0081.example", std::nullopt}));

} // namespace
