// Which hosts complete at once as an address, and which go to the resolver.
#include "dotted_address.h"

#include <gtest/gtest.h>

namespace {

// Checks which host texts dottedDecimalAddress reads as an address and in what form it gives them
// back. The table pairs each host with its normalised address, or with nullopt where the text is
// not taken as one. A second test builds its hosts from single digits, to cover the digits in
// different parts and after a leading zero.
struct DottedCase {
    const char* host;
    std::optional<std::string> address;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its host instead
// of dumping the struct's bytes.
void PrintTo(const DottedCase& c, std::ostream* os) {
    *os << '"' << c.host << '"';
}

class DottedAddress : public ::testing::TestWithParam<DottedCase> {};

TEST_P(DottedAddress, readsLikeTheSystemParser) {
    EXPECT_EQ(nelvane::dottedDecimalAddress(GetParam().host), GetParam().address)
        << "host \"" << GetParam().host << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DottedAddress,
    ::testing::Values(DottedCase{"127.0.0.1", "127.0.0.1"}, DottedCase{"0.0.0.0", "0.0.0.0"},
                      DottedCase{"  10.1.2.3 ", "10.1.2.3"},
                      DottedCase{"255.255.255.254", "255.255.255.254"},
                      DottedCase{"010.0.0.1", "8.0.0.1"}, DottedCase{"1.2.3.0177", "1.2.3.127"},
                      DottedCase{"00.000.0.1", "0.0.0.1"},
                      DottedCase{"255.255.255.255", std::nullopt},
                      DottedCase{"0377.0.0.1", std::nullopt}, // decimal 377 is out of range
                      DottedCase{"08.0.0.1", std::nullopt},   // 8 is no octal digit
                      DottedCase{"256.0.0.1", std::nullopt}, DottedCase{"1.2.3", std::nullopt},
                      DottedCase{"1.2.3.4.5", std::nullopt}, DottedCase{"1..3.4", std::nullopt},
                      DottedCase{"1.2.3.", std::nullopt}, DottedCase{".1.2.3", std::nullopt},
                      DottedCase{"1.2.3.4x", std::nullopt}, DottedCase{"1.2. 3.4", std::nullopt},
                      DottedCase{"\t1.2.3.4", std::nullopt}, DottedCase{"0x7f.0.0.1", std::nullopt},
                      DottedCase{"+1.2.3.4", std::nullopt},
                      DottedCase{"99999999999999999999.1.1.1", std::nullopt},
                      DottedCase{"localhost", std::nullopt}, DottedCase{"", std::nullopt},
                      DottedCase{"   ", std::nullopt}));

// Every digit, in every part and as an octal part.
TEST(DottedAddressDigits, everyDigitIsReadInEveryPart) {
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string d(1, digit);
        EXPECT_EQ(nelvane::dottedDecimalAddress(d + ".1.2.3"), d + ".1.2.3");
        EXPECT_EQ(nelvane::dottedDecimalAddress("10." + d + ".2.3"), "10." + d + ".2.3");
        // The 1 in front keeps the part decimal and in range: 10 to 19 here, and 100, 111 up to
        // 199 in the last part below.
        EXPECT_EQ(nelvane::dottedDecimalAddress("10.1.1" + d + ".3"), "10.1.1" + d + ".3");
        EXPECT_EQ(nelvane::dottedDecimalAddress("10.1.2.1" + d + d), "10.1.2.1" + d + d);
        // With the leading zero, 00 to 07 come back as the bare digit, while 08 and 09 reject the
        // whole host.
        const auto octal = nelvane::dottedDecimalAddress("10.1.2.0" + d);
        if (digit < '8')
            EXPECT_EQ(octal, "10.1.2." + d);
        else
            EXPECT_EQ(octal, std::nullopt) << digit << " is no octal digit";
    }
}

} // namespace
