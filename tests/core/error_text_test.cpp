// The period the error box adds.
#include "error_text.h"

#include <gtest/gtest.h>

namespace {

// Checks when errorBoxText adds a closing period, with pairs of a message and the text to be
// shown. The decision rests on the last character alone: one that sorts after the period gets a
// period added, others leave the message as it is.
struct PeriodCase {
    std::string message, shown;
};

void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << '"' << c.message << '"';
}

class ErrorBoxText : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(ErrorBoxText, addsPeriodAfterCharactersSortingAfterIt) {
    EXPECT_EQ(nelvane::errorBoxText(GetParam().message), GetParam().shown);
}

// The slash (0x2F) comes just after the period (0x2E) and gets one; the comma (0x2C) and dash
// (0x2D) come before it and do not. The accented 0xE9 must compare as an unsigned byte, since as a
// signed char it is negative and would sort before the period. An empty message stays empty.
INSTANTIATE_TEST_SUITE_P(Cases, ErrorBoxText,
                         ::testing::Values(PeriodCase{"DNS lookup: invalid host name.",
                                                      "DNS lookup: invalid host name."},
                                           PeriodCase{"x: can't start DNS lookup, error #11",
                                                      "x: can't start DNS lookup, error #11."},
                                           PeriodCase{"Stream write error", "Stream write error."},
                                           PeriodCase{"ends in slash/", "ends in slash/."},
                                           PeriodCase{"ends in comma,", "ends in comma,"},
                                           PeriodCase{"ends in dash-", "ends in dash-"},
                                           PeriodCase{"question?", "question?."},
                                           PeriodCase{"", ""},
                                           PeriodCase{"accent \xE9", "accent \xE9."}));

} // namespace
