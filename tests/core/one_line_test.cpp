// Text put into a one-line box with line breaks: the first line of the insert stays.
#include "one_line.h"

#include <gtest/gtest.h>

namespace {

struct InsertCase {
    std::string text;  // the box after the insert
    std::size_t caret; // where the insert ended
    std::string kept;  // the box after the rule
    std::size_t caretAfter;
};

class KeepFirstLine : public ::testing::TestWithParam<InsertCase> {};

TEST_P(KeepFirstLine, keepsTheInsertsFirstLineAndWhatFollowed) {
    std::string text = GetParam().text;
    std::size_t caret = GetParam().caret;
    const bool changed = nelvane::keepFirstLine(text, caret);
    EXPECT_EQ(text, GetParam().kept);
    EXPECT_EQ(caret, GetParam().caretAfter);
    EXPECT_EQ(changed, GetParam().text != GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepFirstLine,
    ::testing::Values(InsertCase{"one.line", 8, "one.line", 8},
                      InsertCase{"paste.invalid\n[Evil]\nAuto=1", 27, "paste.invalid", 13},
                      InsertCase{"paste.invalid\r\n[Evil]\r\nAuto=1", 29, "paste.invalid", 13},
                      InsertCase{"paste.invalid\r[Evil]\rAuto=1", 27, "paste.invalid", 13},
                      // Pasted between "ab" and "cd": "cd" stays after the first line.
                      InsertCase{"abX\rY\rZcd", 7, "abXcd", 3},
                      // A break at the very end of the insert.
                      InsertCase{"abX\r\ncd", 5, "abXcd", 3},
                      // Only line breaks.
                      InsertCase{"\r\n", 2, "", 0}));

} // namespace
