// The settings store's rules, on real files.
#include "tools.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

using namespace std::string_literals;
using nelvane::IniReadWrite;
using nelvane::testing::readBytes;
using nelvane::testing::ScratchDir;
using nelvane::testing::writeBytes;

namespace {

constexpr std::uint8_t readMode = 1;
constexpr std::uint8_t writeMode = 0;

struct StoreCase {
    const char* name;
    std::optional<std::string> before; // nullopt: no file yet
    std::string section, key, defaultValue;
    std::uint8_t mode;
    std::string expectedValue;        // what a read returns; a write leaves Value alone
    std::optional<std::string> after; // nullopt: the file is left as it was
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreRules : public ::testing::TestWithParam<StoreCase> {};

ino_t inodeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_ino;
}

TEST_P(StoreRules, leavesTheFileAsTheRulesSay) {
    const StoreCase& c = GetParam();
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    if (c.before)
        writeBytes(path, *c.before);
    const std::optional<ino_t> inodeBefore = c.before ? std::optional(inodeOf(path)) : std::nullopt;

    std::string value = "untouched";
    IniReadWrite(path, c.section, c.key, c.defaultValue, c.mode, value);

    EXPECT_EQ(value, c.mode == readMode ? c.expectedValue : "untouched");
    if (c.after) {
        EXPECT_EQ(readBytes(path), *c.after);
    } else {
        EXPECT_EQ(readBytes(path), *c.before);
        EXPECT_EQ(inodeOf(path), *inodeBefore) << "a read of an existing key rewrote the file";
    }
}

const std::string spaces251(251, ' ');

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

TEST(StoreWrite, rewritesTheFileEvenWhenNothingChanges) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    writeBytes(path, "[URL]\r\nAuto=1\r\n");
    const ino_t before = inodeOf(path);
    std::string unused;
    IniReadWrite(path, "URL", "Auto", "1", writeMode, unused);
    EXPECT_EQ(readBytes(path), "[URL]\r\nAuto=1\r\n");
    EXPECT_NE(inodeOf(path), before);
}

TEST(StoreWrite, writtenValueReadsBack) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    std::string value;
    IniReadWrite(path, "URL", "Address", "host.example", writeMode, value);
    IniReadWrite(path, "URL", "Address", "", readMode, value);
    EXPECT_EQ(value, "host.example");
}

TEST(StoreFile, newFileIsForItsOwnerOnly) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    std::string value;
    IniReadWrite(path, "URL", "Auto", "0", readMode, value);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

struct BlankCase {
    std::string text;
    bool blank;
};

void PrintTo(const BlankCase& c, std::ostream* os) {
    *os << c.text.size() << " characters";
}

class BlankValue : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankValue, isBlankOnlyForFewSpaces) {
    EXPECT_EQ(nelvane::IsBlankValue(GetParam().text), GetParam().blank);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlankValue,
                         ::testing::Values(BlankCase{"", true}, BlankCase{" ", true},
                                           BlankCase{std::string(250, ' '), true},
                                           BlankCase{std::string(251, ' '), false},
                                           BlankCase{"\t", false}, BlankCase{" x ", false},
                                           BlankCase{"0", false}));

std::string tempDirCaseName(std::size_t index) {
    static const char* const names[] = {"unset", "empty", "noSeparator", "separator"};
    return names[index];
}

class TempDir : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(TempDir, followsTmpdirAndEndsInSeparator) {
    const char* saved = std::getenv("TMPDIR");
    const std::string restore = saved ? saved : "";
    if (GetParam().first)
        ::setenv("TMPDIR", GetParam().first, 1);
    else
        ::unsetenv("TMPDIR");
    const std::string dir = nelvane::GetTempDir();
    if (saved)
        ::setenv("TMPDIR", restore.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(dir, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, TempDir,
                         ::testing::Values(std::pair{nullptr, "/tmp/"}, std::pair{"", "/tmp/"},
                                           std::pair{"/var/x", "/var/x/"},
                                           std::pair{"/var/x/", "/var/x/"}),
                         [](const auto& info) { return tempDirCaseName(info.index); });

} // namespace
