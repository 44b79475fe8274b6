// The settings file's place, and the peek at it that starts the remembered
// host's lookup early.
#include "remembered.h"

#include "file_store.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace std::string_literals;
using nelvane::testing::readBytes;
using nelvane::testing::ScratchDir;
using nelvane::testing::writeBytes;

namespace {

// A settings file's bytes and the host to look up early, or nullopt when there is nothing to
// start.
struct PeekCase {
    const char* name;
    std::string settings;
    std::optional<std::string> host;
};

class EarlyHost : public ::testing::TestWithParam<PeekCase> {};

// The peek reads and never writes: the file stays byte for byte.
TEST_P(EarlyHost, isTheHostAutoWillResolve) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    writeBytes(path, GetParam().settings);
    // The file is read back after the peek, so a peek that rewrote or tidied it would fail the
    // next check.
    EXPECT_EQ(nelvane::autoOpenHostToResolve(path), GetParam().host);
    EXPECT_EQ(readBytes(path), GetParam().settings);
}

// The value of Auto must be exactly 1: "1 " with a trailing space counts as off. The NUL case
// needs the s suffix, or the literal would end at the NUL and lose the rest of the line. The case
// names become part of the test names, where googletest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EarlyHost,
    ::testing::Values(
        PeekCase{"autoOnWithAName", "[URL]\r\nAuto=1\r\nAddress=host.example\r\n", "host.example"},
        PeekCase{"headerAndKeysInAnyCase", "[url]\r\nADDRESS=host.example\r\nauto=1\r\n",
                 "host.example"},
        PeekCase{"autoOff", "[URL]\r\nAuto=0\r\nAddress=host.example\r\n", std::nullopt},
        PeekCase{"autoNotExactlyOne", "[URL]\r\nAuto=1 \r\nAddress=host.example\r\n", std::nullopt},
        PeekCase{"noAutoKey", "[URL]\r\nAddress=host.example\r\n", std::nullopt},
        PeekCase{"noHost", "[URL]\r\nAuto=1\r\n", std::nullopt},
        PeekCase{"blankHost", "[URL]\r\nAuto=1\r\nAddress=   \r\n", std::nullopt},
        PeekCase{"dottedAddressNeedsNoResolver", "[URL]\r\nAuto=1\r\nAddress= 127.0.0.1\r\n",
                 std::nullopt},
        PeekCase{"hostEndsAtNul", "[URL]\r\nAuto=1\r\nAddress=host.example\0junk\r\n"s,
                 "host.example"},
        PeekCase{"otherSection", "[Other]\r\nAuto=1\r\nAddress=host.example\r\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EarlyHost, missingFileIsNoneAndStaysMissing) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    EXPECT_EQ(nelvane::autoOpenHostToResolve(path), std::nullopt);
    // Opening the file in a mode that creates it would leave an empty one behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(EarlyHost, unreadableSettingsAreNone) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    // A directory in the file's place makes the read fail; the second path names nothing inside
    // that directory. Neither may throw out of the peek.
    std::filesystem::create_directory(path);
    EXPECT_EQ(nelvane::autoOpenHostToResolve(path), std::nullopt);
    EXPECT_EQ(nelvane::autoOpenHostToResolve(dir.file("nelvane.ini/nelvane.ini")), std::nullopt);
}

// The settings file in the temporary directory; without one, the create
// error names the path, and nothing is tried at the root of the drive.
TEST(SettingsFile, isInTheTemporaryDirectory) {
    const std::string separator(1, nelvane::pathSeparator);
    // A separator is added even when the directory already ends in one, so "dir/" gives
    // "dir//nelvane.ini" where the separator is a slash.
    EXPECT_EQ(nelvane::settingsFilePathIn("dir" + separator),
              "dir" + separator + separator + "nelvane.ini");
    try {
        nelvane::settingsFilePathIn("");
        // Reached only if no error was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "a path without a temporary directory";
    } catch (const nelvane::FileError& error) {
        // With an empty directory the joined path is the separator and the file name, which would
        // lie at the root; the error names that path instead of returning it.
        EXPECT_STREQ(error.what(), ("Cannot create file \"" + separator +
                                    "nelvane.ini\". The system gives no temporary directory.")
                                       .c_str());
    }
}

} // namespace
