// The settings store's rules, on real files.
#include "tools.h"

#include "file_identity.h"
#include "scratch_dir.h"
#include "store_calls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include <filesystem>
#include <optional>

using namespace std::string_literals;
using nelvane::IniReadWrite;
using nelvane::testing::messageOf;
using nelvane::testing::readBytes;
using nelvane::testing::readKey;
using nelvane::testing::readMode;
using nelvane::testing::ScratchDir;
using nelvane::testing::writeBytes;
using nelvane::testing::writeMode;

namespace {

// One row of the rule table: the file's bytes before the call, the arguments of a single
// IniReadWrite call, and what the call must leave behind in the value and in the file. A row whose
// after is nullopt needs a before, since the test then compares the file with it.
struct StoreCase {
    const char* name;
    std::optional<std::string> before; // nullopt: no file yet
    std::string section, key, defaultValue;
    // A plain number rather than a flag, so that a row can pass a value that is neither readMode
    // nor writeMode; 2 acts as a write.
    std::uint8_t mode;
    std::string expectedValue;        // what a read returns; a write leaves Value alone
    std::optional<std::string> after; // nullopt: the file is left as it was
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreRules : public ::testing::TestWithParam<StoreCase> {};

// Each row runs in its own scratch directory, so no row sees a file left by another.
TEST_P(StoreRules, leavesTheFileAsTheRulesSay) {
    const StoreCase& c = GetParam();
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    if (c.before)
        writeBytes(path, *c.before);
    // The bytes alone cannot show that a file was saved again with the same content. A save puts a
    // new file in place of the old one, so the identity tells the two apart.
    const std::optional<std::uint64_t> inodeBefore =
        c.before ? std::optional(nelvane::testing::fileIdentity(path)) : std::nullopt;

    // A marker that no row expects from a read: it must be overwritten by a read and must survive
    // a write.
    std::string value = "untouched";
    IniReadWrite(path, c.section, c.key, c.defaultValue, c.mode, value);

    EXPECT_EQ(value, c.mode == readMode ? c.expectedValue : "untouched");
    // Rows with after compare bytes only. For the others the file must be the very same one, as
    // finding an existing key is no reason to save.
    if (c.after) {
        EXPECT_EQ(readBytes(path), *c.after);
    } else {
        EXPECT_EQ(readBytes(path), *c.before);
        EXPECT_EQ(nelvane::testing::fileIdentity(path), *inodeBefore)
            << "a read of an existing key rewrote the file";
    }
}

// One space more than the 250 that still count as blank, so a read returns all 251 of them instead
// of the default.
const std::string spaces251(251, ' ');

// A missing key goes directly below its header, and a missing section goes to the end after the
// last line is given its line end. Saving also rewrites line ends: in "X=2\n\rY" the LF and the CR
// count as two breaks, so an empty line appears between X=2 and Y, and Y gets a CR LF of its own.
// The rows with a NUL byte need the s suffix, without which the string would stop at the first
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreRules,
    ::testing::Values(
        StoreCase{"missingFileGetsSectionAndKey", std::nullopt, "URL", "Address", "", readMode, "",
                  "[URL]\r\nAddress=\r\n"},
        StoreCase{"missingKeyGoesRightAfterHeader", "[URL]\r\nAddress=\r\n", "URL", "Auto", "0",
                  readMode, "0", "[URL]\r\nAuto=0\r\nAddress=\r\n"},
        StoreCase{"emptyFileGetsSection", "", "URL", "Auto", "0", readMode, "0",
                  "[URL]\r\nAuto=0\r\n"},
        StoreCase{"headerMatchesInAnyCase", "[url]\r\nauto=1\r\n", "URL", "Auto", "0", readMode,
                  "1", std::nullopt},
        StoreCase{"spaceAfterBracketIsAnotherSection", "[ URL]\r\nAuto=1\r\n", "URL", "Auto", "0",
                  readMode, "0", "[ URL]\r\nAuto=1\r\n[URL]\r\nAuto=0\r\n"},
        StoreCase{"textAfterHeaderIsIgnored", "[URL] old\r\nAuto=1", "URL", "Auto", "0", readMode,
                  "1", std::nullopt},
        StoreCase{"longerKeyDoesNotMatch", "[URL]\r\nAutoStart=1\r\n", "URL", "Auto", "0", readMode,
                  "0", "[URL]\r\nAuto=0\r\nAutoStart=1\r\n"},
        StoreCase{"spaceBeforeEqualsDoesNotMatch", "[URL]\r\nAuto =1\r\n", "URL", "Auto", "0",
                  readMode, "0", "[URL]\r\nAuto=0\r\nAuto =1\r\n"},
        StoreCase{"blankValueReadsAsDefault", "[URL]\r\nAddress=   \r\n", "URL", "Address", "d",
                  readMode, "d", std::nullopt},
        StoreCase{"tooManySpacesAreAValue", "[URL]\r\nAddress=" + spaces251 + "\r\n", "URL",
                  "Address", "d", readMode, spaces251, std::nullopt},
        StoreCase{"valueKeepsEqualsAndSpaces", "[URL]\r\nAddress= a=b \r\n", "URL", "Address", "",
                  readMode, " a=b ", std::nullopt},
        StoreCase{"linesBeforeFirstHeaderAreNotSearched", "Auto=1\r\n[URL]\r\n", "URL", "Auto", "0",
                  readMode, "0", "Auto=1\r\n[URL]\r\nAuto=0\r\n"},
        StoreCase{"onlyTheFirstMatchingHeaderCounts", "[URL]\r\n[URL]\r\nAuto=1\r\n", "URL", "Auto",
                  "0", readMode, "0", "[URL]\r\nAuto=0\r\n[URL]\r\nAuto=1\r\n"},
        StoreCase{"keyOfAnotherSectionIsNotSeen", "[Other]\r\nAuto=1\r\n[URL]\r\nX=1\r\n", "URL",
                  "Auto", "0", readMode, "0", "[Other]\r\nAuto=1\r\n[URL]\r\nAuto=0\r\nX=1\r\n"},
        StoreCase{"byteOrderMarkHidesTheHeader", "\xEF\xBB\xBF[URL]\r\nAuto=1\r\n", "URL", "Auto",
                  "0", readMode, "0", "\xEF\xBB\xBF[URL]\r\nAuto=1\r\n[URL]\r\nAuto=0\r\n"},
        StoreCase{"writeReplacesKeyInPlace",
                  "; note\r\n[URL]\r\nAuto=0\r\nAddress=\r\n[Other]\r\nAddress=x\r\n", "URL",
                  "Address", "example.org", writeMode, "",
                  "; note\r\n[URL]\r\nAuto=0\r\nAddress=example.org\r\n[Other]\r\nAddress=x\r\n"},
        StoreCase{"writeUsesCallersLetterCase", "[url]\r\naddress=a\r\n", "URL", "Address", "b",
                  writeMode, "", "[url]\r\nAddress=b\r\n"},
        StoreCase{"writeOfMissingKeyGoesAfterHeader", "[URL]\r\nAddress=a\r\n", "URL", "Auto", "1",
                  writeMode, "", "[URL]\r\nAuto=1\r\nAddress=a\r\n"},
        StoreCase{"writeOfMissingSectionGoesToTheEnd", "[Other]\r\nk=v", "Url", "Auto", "1",
                  writeMode, "", "[Other]\r\nk=v\r\n[Url]\r\nAuto=1\r\n"},
        StoreCase{"anyModeButOneWrites", "[URL]\r\nAuto=0\r\n", "URL", "Auto", "1", 2, "",
                  "[URL]\r\nAuto=1\r\n"},
        StoreCase{"everyLineEndBecomesCrLf", "[URL]\rAuto=1\nX=2\n\rY", "URL", "Auto", "0",
                  writeMode, "", "[URL]\r\nAuto=0\r\nX=2\r\n\r\nY\r\n"},
        StoreCase{"nulByteIsKept", "[URL]\r\nA=x\0y\r\nAuto=1\r\n\0"s, "URL", "Auto", "0",
                  writeMode, "", "[URL]\r\nA=x\0y\r\nAuto=0\r\n\0\r\n"s}),
    [](const auto& info) { return std::string(info.param.name); });

// A write does not compare old and new values first. Equal bytes with a different identity show
// that the file was replaced, in contrast to a read of an existing key.
TEST(StoreWrite, rewritesTheFileEvenWhenNothingChanges) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    writeBytes(path, "[URL]\r\nAuto=1\r\n");
    const std::uint64_t before = nelvane::testing::fileIdentity(path);
    std::string unused;
    IniReadWrite(path, "URL", "Auto", "1", writeMode, unused);
    EXPECT_EQ(readBytes(path), "[URL]\r\nAuto=1\r\n");
    EXPECT_NE(nelvane::testing::fileIdentity(path), before);
}

TEST(StoreWrite, writtenValueReadsBack) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    std::string value;
    IniReadWrite(path, "URL", "Address", "host.example", writeMode, value);
    // The default is empty and the write left value empty, so the host can only have come from the
    // file.
    IniReadWrite(path, "URL", "Address", "", readMode, value);
    EXPECT_EQ(value, "host.example");
}

// A line break in anything the store writes would make new lines in the file.
TEST(StoreWrite, refusesALineBreakInWhatItWouldWrite) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    const std::string content = "[URL]\r\nAuto=0\r\n";
    writeBytes(path, content);
    struct Call {
        std::string section, key, value;
        std::uint8_t mode;
    };
    // The rows put a break in each part that can reach the file: the value, as LF and as a lone
    // CR, the default of a missing key during a read, the key and the section. Stored as it is,
    // the first value would add an [Evil] section with its own Auto=1.
    for (const Call& call :
         {Call{"URL", "Address", "paste.invalid\n[Evil]\nAuto=1", writeMode},
          Call{"URL", "Address", "a\rb", writeMode},
          Call{"URL", "Missing", "line\nbreak", readMode}, Call{"URL", "Au\nto", "1", writeMode},
          Call{"U\r\nRL", "Auto", "1", writeMode}}) {
        std::string value;
        try {
            IniReadWrite(path, call.section, call.key, call.value, call.mode, value);
            // Reached only if the call did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "stored " << call.value;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("a line break cannot be stored"),
                      std::string::npos);
        }
    }
    // Checked once after all the calls: a single refused one that had still saved something would
    // show here.
    EXPECT_EQ(readBytes(path), content);
}

// Far larger than any settings file: refused before any of it is read.
TEST(StoreFailure, fileTooLargeToLoadIsAnOpenError) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    writeBytes(path, "[URL]\r\nAuto=1\r\n");
    // The cast comes before the shift because 5 << 30 is 5368709120, more than a 32-bit int can
    // hold.
    const std::uintmax_t size = std::uintmax_t{5} << 30; // sparse: no disk is used
    std::filesystem::resize_file(path, size);
    const std::string message = messageOf([&] { readKey(path, "Auto"); });
    // Only the start of the message and the file name are compared, since the reason after them is
    // worded by the system and differs between platforms.
    EXPECT_TRUE(message.starts_with("Cannot open file \"")) << message;
    EXPECT_NE(message.find("nelvane.ini\". "), std::string::npos) << message;
    // The unchanged size shows that the refusal neither truncated nor replaced the file.
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

struct BlankCase {
    std::string text;
    bool blank;
};

// Prints the length because a run of 250 spaces could not be told from one of 251 in the output.
void PrintTo(const BlankCase& c, std::ostream* os) {
    *os << c.text.size() << " characters";
}

class BlankValue : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankValue, isBlankOnlyForFewSpaces) {
    EXPECT_EQ(nelvane::IsBlankValue(GetParam().text), GetParam().blank);
}

// The limit lies between 250 and 251 spaces, and the empty text is blank too. Only spaces count: a
// tab alone is a value, as is any text with another character among the spaces. The store's reads
// show the same limit in the rows for blank values above.
INSTANTIATE_TEST_SUITE_P(Cases, BlankValue,
                         ::testing::Values(BlankCase{"", true}, BlankCase{" ", true},
                                           BlankCase{std::string(250, ' '), true},
                                           BlankCase{std::string(251, ' '), false},
                                           BlankCase{"\t", false}, BlankCase{" x ", false},
                                           BlankCase{"0", false}));

} // namespace
