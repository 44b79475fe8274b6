// Splitting the settings file into lines and joining them back.
#include "ini_lines.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

// Checks how settings text is split into lines, how lines are joined again, and how a line's start
// is matched against a name. Splitting takes CR, LF or CR LF as a line end, while joining writes
// CR LF only, so mixed line ends do not survive a round trip.
struct SplitCase {
    std::string text;
    std::vector<std::string_view> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.lines.size() << " lines";
}

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, acceptsEveryLineEnd) {
    EXPECT_EQ(nelvane::splitLines(GetParam().text), GetParam().lines);
}

// CR LF is one line end but LF CR is two, hence the empty line in the middle. A line end closes a
// line without opening another, so a lone CR LF gives one empty line and empty text gives none.
// The s and sv suffixes keep the text after the embedded NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"\r\n", {""}}, SplitCase{"a", {"a"}},
                      SplitCase{"a\r\nb\r\n", {"a", "b"}}, SplitCase{"a\rb\nc", {"a", "b", "c"}},
                      SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"a\0b\nc"s, {"a\0b"sv, "c"}}));

TEST(JoinLines, endsEveryLineWithCrLf) {
    EXPECT_EQ(nelvane::joinLines({}), "");
    EXPECT_EQ(nelvane::joinLines({"", "a"}), "\r\na\r\n");
}

TEST(StartsWithName, foldsOnlyAsciiLetters) {
    EXPECT_TRUE(nelvane::startsWithName("[url] x", "[URL]"));
    EXPECT_TRUE(nelvane::startsWithName("AUTO=1", "auto="));
    EXPECT_FALSE(nelvane::startsWithName("Aut", "Auto="));
    // T and t would match; the accented bytes, 0xC9 and 0xE9, must not.
    EXPECT_FALSE(nelvane::startsWithName("\xC9T\xC9=1", "\xE9t\xE9="));
    // These two differ by 0x20, just as A and a do, so folding by that bit alone would wrongly
    // match them.
    EXPECT_FALSE(nelvane::startsWithName("[", "{"));
}

} // namespace
