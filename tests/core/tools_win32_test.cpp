// The settings store on Windows when the file system says no: the message, and the old content
// kept.
#include "tools.h"

#include "file_store.h"
#include "scratch_dir.h"
#include "store_calls.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <windows.h>

using nelvane::FileError;
using nelvane::IniReadWrite;
using nelvane::testing::messageOf;
using nelvane::testing::readBytes;
using nelvane::testing::ScratchDir;
using nelvane::testing::writeBytes;

namespace {

// The message names the full path and ends in the system's reason, without its period.
void expectMessage(const std::string& message, const std::string& prefix) {
    // The assertion leaves this helper at once, which protects the next line: substr throws when
    // the message is shorter than the prefix. The calling test carries on.
    ASSERT_EQ(message.substr(0, prefix.size()), prefix) << message;
    // Windows words the reason in the system's language, so only its form is checked. System
    // messages usually end in a period and a line break, which must be gone.
    const std::string reason = message.substr(prefix.size());
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(reason.back(), '.');
    EXPECT_NE(reason.back(), '\n');
}

std::size_t entriesIn(const ScratchDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                  std::filesystem::directory_iterator()));
}

// Holds a file open for a scope, so that its share mode gets in the way of the store's own opening
// or replacing of the file.
class OpenHandle {
public:
    // Opens only a file that already exists. A failure is kept as an invalid handle and not
    // thrown, so a test has to ask valid() first, or it would run without the conflict it is meant
    // to set up.
    OpenHandle(const std::string& path, DWORD access, DWORD share)
        : handle_(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    OpenHandle(const OpenHandle&) = delete;
    OpenHandle& operator=(const OpenHandle&) = delete;
    ~OpenHandle() { ::CloseHandle(handle_); }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST(StoreFailure, missingDirectoryIsACreateError) {
    const ScratchDir dir;
    const std::string path = dir.file("absent\\nelvane.ini");
    std::string value;
    expectMessage(messageOf([&] { IniReadWrite(path, "URL", "Auto", "0", 1, value); }),
                  "Cannot create file \"" + path + "\". ");
}

TEST(StoreFailure, directoryAtThePathIsACreateError) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    std::filesystem::create_directory(path);
    std::string value;
    expectMessage(messageOf([&] { IniReadWrite(path, "URL", "Auto", "0", 0, value); }),
                  "Cannot create file \"" + path + "\". ");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(entriesIn(dir), 1u);
}

TEST(StoreFailure, fileHeldOpenKeepsItsContent) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    writeBytes(path, "[URL]\r\nAuto=0\r\n");
    {
        // Reading and writing are shared, so the store can load the file. Deleting is not, and
        // replacing a file needs that, so the save fails only at its last step.
        const OpenHandle reader(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(reader.valid());
        std::string unused;
        expectMessage(messageOf([&] { IniReadWrite(path, "URL", "Auto", "1", 0, unused); }),
                      "Cannot create file \"" + path + "\". ");
    }
    EXPECT_EQ(readBytes(path), "[URL]\r\nAuto=0\r\n");
    // A count of one shows that the new file prepared for the save was removed after the failure.
    EXPECT_EQ(entriesIn(dir), 1u);
}

TEST(StoreFailure, loadDeniesWritersAndFailsWhileOneWrites) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    writeBytes(path, "[URL]\r\n");
    // The writer itself would share reading; the conflict comes from the load, which does not
    // tolerate a writer. Declared after dir, the handle is closed before the directory goes away.
    const OpenHandle writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.valid());
    std::string value;
    expectMessage(messageOf([&] { IniReadWrite(path, "URL", "Auto", "0", 1, value); }),
                  "Cannot open file \"" + path + "\". ");
}

TEST(TempDir, isTheSystemsAndEndsInSeparator) {
    char expected[MAX_PATH + 1];
    // The returned length excludes the terminating NUL, so it gives exactly the characters of the
    // path.
    const DWORD length = ::GetTempPathA(sizeof expected, expected);
    EXPECT_EQ(nelvane::GetTempDir(), std::string(expected, length));
    EXPECT_EQ(nelvane::GetTempDir().back(), '\\');
}

} // namespace
