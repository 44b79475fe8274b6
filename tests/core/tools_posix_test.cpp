// The settings store when the file system says no: the message, and the old content kept.
#include "file_store.h"
#include "remembered.h"
#include "tools.h"

#include "scratch_dir.h"
#include "store_calls.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using nelvane::IniReadWrite;
using namespace nelvane::testing;

namespace {

// Only the settings file itself may be left in the directory.
void expectNoStrayFiles(const ScratchDir& dir, std::size_t expected) {
    // The iterator leaves out "." and "..", so a temporary file that a failed save forgot to
    // remove would push the count above expected.
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(static_cast<std::size_t>(entries), expected);
}

// A read of a missing file creates it with the default value, so even this read ends in a create
// error.
TEST(StoreFailure, missingDirectoryIsACreateError) {
    const ScratchDir dir;
    const std::string path = dir.file("absent/nelvane.ini");
    EXPECT_EQ(messageOf([&] { readKey(path, "Auto"); }),
              "Cannot create file \"" + path + "\". No such file or directory");
}

TEST(StoreFailure, directoryAtThePathIsACreateError) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    std::filesystem::create_directory(path);
    // Both modes must end in the same message, as a read that finds no settings file goes on to
    // create one, just as a write does.
    for (const std::uint8_t mode : {readMode, writeMode}) {
        std::string value;
        EXPECT_EQ(messageOf([&] { IniReadWrite(path, "URL", "Auto", "0", mode, value); }),
                  "Cannot create file \"" + path + "\". Is a directory");
    }
    // The directory must survive both attempts; it is also the one entry counted below.
    EXPECT_TRUE(std::filesystem::is_directory(path));
    expectNoStrayFiles(dir, 1);
}

// A path that cannot even be examined is taken for a missing file: creating
// it fails, and says why.
TEST(StoreFailure, pathThatCannotBeExaminedIsACreateError) {
    const ScratchDir dir;
    writeBytes(dir.file("file"), "");
    struct Case {
        std::string path, reason;
    };
    // The first path uses a plain file as a directory. The second has a component of 300
    // characters, above the usual limit of 255 for one name. Both fail while the path is being
    // looked up, before anything is known about the settings file.
    for (const Case& c :
         {Case{dir.file("file/nelvane.ini"), "Not a directory"},
          Case{dir.file(std::string(300, 'n') + "/nelvane.ini"), "File name too long"}})
        EXPECT_EQ(messageOf([&] { readKey(c.path, "Auto"); }),
                  "Cannot create file \"" + c.path + "\". " + c.reason);
    expectNoStrayFiles(dir, 1);
}

TEST(StoreFailure, directoryWithoutSearchPermissionIsACreateError) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root searches any directory";
    const ScratchDir dir;
    std::filesystem::create_directory(dir.file("closed"));
    // Read without search permission lets the names be listed but nothing inside be looked up, so
    // examining the settings file fails as well as creating it.
    std::filesystem::permissions(dir.file("closed"), std::filesystem::perms::owner_read);
    const std::string path = dir.file("closed/nelvane.ini");
    const std::string message = messageOf([&] { readKey(path, "Auto"); });
    // Given back before the message is compared, so the directory can be entered again whatever
    // the outcome.
    std::filesystem::permissions(dir.file("closed"), std::filesystem::perms::owner_all);
    EXPECT_EQ(message, "Cannot create file \"" + path + "\". Permission denied");
}

// Under a memory limit far below its size, a huge file is refused by its size,
// never by a failing allocation.
TEST(StoreFailure, hugeFileUnderAMemoryLimitIsAnOpenError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    writeBytes(path, "[URL]\r\nAuto=1\r\n");
    // 5 GiB is ten times the child's limit of 512 MiB. The file is extended without writing data,
    // so it is large in size only.
    std::filesystem::resize_file(path, std::uintmax_t{5} << 30);
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    // The limit covers a whole process and could not be raised again without privilege, so only a
    // child takes it on. It sends the message back through the pipe, and the parent does the
    // checking.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The soft and the hard limit are both 512 MiB. A store that tried to load the file would
        // fail to allocate, and its message would then not be the expected one.
        const rlimit limit{std::uint64_t{512} << 20, std::uint64_t{512} << 20};
        std::string outcome = "no error";
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            outcome = "no memory limit";
        } else {
            try {
                readKey(path, "Auto");
            } catch (const std::exception& error) {
                outcome = error.what();
            }
        }
        // The exit code tells whether the whole message was written. Leaving by _exit runs no
        // destructors or exit handlers, so the child does not clean up the ScratchDir the parent
        // still uses or carry on with the test run.
        const auto written = ::write(channel[1], outcome.data(), outcome.size());
        ::_exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string outcome;
    char buffer[512];
    // With the parent's own write end closed, read returns 0 once the child is gone; left open, it
    // would keep this loop waiting forever. Draining the pipe before waitpid also means the child
    // cannot be stuck on a full one.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal or one whose write fell short fails here, apart from any
    // difference in the message.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(outcome, "Cannot open file \"" + path + "\". File too large");
}

TEST(StoreFailure, relativePathIsReportedInFull) {
    const ScratchDir dir;
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back before the check and
    // later tests do not run inside this scratch directory.
    std::filesystem::current_path(dir.path());
    const std::string message = messageOf([] { readKey("absent/nelvane.ini", "Auto"); });
    std::filesystem::current_path(previous);
    EXPECT_EQ(message, "Cannot create file \"" + dir.file("absent/nelvane.ini") +
                           "\". No such file or directory");
}

// A plain open of a FIFO for reading waits for a writer, and none ever comes here: a store that
// opened it so would hang rather than fail.
TEST(StoreFailure, fifoIsNotOpenedAndDoesNotHang) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(messageOf([&] { readKey(path, "Auto"); }),
              "Cannot open file \"" + path + "\". It is not a regular file.");
}

TEST(StoreFailure, symbolicLinkIsNeverFollowed) {
    const ScratchDir dir;
    const std::string target = dir.file("target.ini");
    const std::string path = dir.file("nelvane.ini");
    const std::string content = "[URL]\r\nAuto=1\r\n";
    writeBytes(target, content);
    std::filesystem::create_symlink(target, path);

    const std::string expected =
        "Cannot open file \"" + path + "\". It is a symbolic link, which is never followed.";
    // The target holds the key, so following the link would make this read succeed without a
    // message. The later checks rule out a write through the link and a save that puts a regular
    // file in its place.
    EXPECT_EQ(messageOf([&] { readKey(path, "Auto"); }), expected);
    EXPECT_EQ(messageOf([&] { writeKey(path, "Auto", "0"); }), expected);
    EXPECT_EQ(readBytes(target), content);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

// The early lookup's peek refuses a planted link as the store does, silently.
TEST(StoreFailure, peekNeverFollowsASymbolicLink) {
    const ScratchDir dir;
    writeBytes(dir.file("planted"), "[URL]\r\nAuto=1\r\nAddress=planted.example\r\n");
    std::filesystem::create_symlink(dir.file("planted"), dir.file("nelvane.ini"));
    // The link's target has both Auto=1 and an address, so nullopt points to the link being
    // refused and not to missing settings.
    EXPECT_EQ(nelvane::autoOpenHostToResolve(dir.file("nelvane.ini")), std::nullopt);
}

TEST(StoreFailure, danglingSymbolicLinkIsNeverFollowed) {
    const ScratchDir dir;
    const std::string target = dir.file("planted.ini");
    const std::string path = dir.file("nelvane.ini");
    std::filesystem::create_symlink(target, path);
    EXPECT_EQ(messageOf([&] { readKey(path, "Auto"); }),
              "Cannot open file \"" + path + "\". It is a symbolic link, which is never followed.");
    // Creating a file through a dangling link would make its target appear; it must still be
    // absent.
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(StoreFailure, fileOfAnotherUserIsRefused) {
    const ScratchDir dir;
    std::string path = dir.file("nelvane.ini");
    // Only root can give a file away, so root plants one owned by another user. Other users take
    // an existing system file, which has to be a regular file that is not their own.
    if (::geteuid() == 0) {
        writeBytes(path, "[URL]\r\nAuto=1\r\n");
        constexpr uid_t nobody = 65534;
        ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    } else {
        path = "/etc/hostname"; // some file of root's that we cannot plant ourselves
    }
    const std::string before = readBytes(path);
    const std::string expected = "Cannot open file \"" + path + "\". It belongs to another user.";
    EXPECT_EQ(messageOf([&] { readKey(path, "Auto"); }), expected);
    EXPECT_EQ(messageOf([&] { writeKey(path, "Auto", "0"); }), expected);
    EXPECT_EQ(readBytes(path), before);
}

// Lowers the file size limit for the test's lifetime; SIGXFSZ ignored so that
// the write fails instead of ending the process.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so keep the object's scope short: other files written
    // meanwhile are limited too. The signal is ignored before the limit drops, leaving no moment
    // in which a large write could kill the process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without privilege.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // A copy would restore the limit and the handler a second time, perhaps while the original
    // still needs them lowered.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Undone in reverse order: the limit is back before the old handler can see the signal again.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(StoreFailure, failedSaveKeepsTheOldContent) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    const std::string content = "[URL]\r\nAddress=a\r\nAuto=0\r\n";
    writeBytes(path, content);
    {
        // The content is 26 bytes, so the limit is 30. Replacing the address "a" by 100 letters
        // needs 125 bytes, and adding "Missing=" with its line end needs at least 36, so both
        // saves break off partway.
        const FileSizeLimit limit(content.size() + 4);
        EXPECT_EQ(messageOf([&] { writeKey(path, "Address", std::string(100, 'h')); }),
                  "Stream write error");
        // A read also saves when the key is missing, so it can fail with a write error.
        EXPECT_EQ(messageOf([&] { readKey(path, "Missing"); }), "Stream write error");
    }
    EXPECT_EQ(readBytes(path), content);
    expectNoStrayFiles(dir, 1);
}

TEST(StoreFailure, readOnlyDirectoryKeepsTheOldContent) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only directories";
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    writeBytes(path, "[URL]\r\n");
    // Files can still be looked up and read, but none created. The settings file itself stays
    // writable, so overwriting it in place would succeed; the expected error shows that a save
    // needs a new file in the directory.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    const std::string message = messageOf([&] { writeKey(path, "Auto", "1"); });
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(message, "Cannot create file \"" + path + "\". Permission denied");
    EXPECT_EQ(readBytes(path), "[URL]\r\n");
}

TEST(StoreFile, newFileIsForItsOwnerOnly) {
    const ScratchDir dir;
    const std::string path = dir.file("nelvane.ini");
    std::string value;
    IniReadWrite(path, "URL", "Auto", "0", readMode, value);
    struct stat status = {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits. Under a common umask of 022, a file created with 0666
    // would come out as 0644 and fail.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// The index follows the order of the values in the instantiation below, so a case added there
// needs its name here at the same position, or the lookup runs past the array.
std::string tempDirCaseName(std::size_t index) {
    static const char* const names[] = {"unset", "empty", "noSeparator", "separator"};
    return names[index];
}

// The pair holds the value for TMPDIR, with nullptr meaning unset, and the directory expected from
// it.
class TempDir : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(TempDir, followsTmpdirAndEndsInSeparator) {
    const char* saved = std::getenv("TMPDIR");
    // Copied because changing the variable may invalidate the pointer getenv returned. Afterwards
    // saved only tells whether the variable was set, so that unset and empty are restored as
    // different states.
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

// Unset and empty both fall back to /tmp/. A missing separator is added, so /var/x becomes
// /var/x/, while one already there is not doubled.
INSTANTIATE_TEST_SUITE_P(Cases, TempDir,
                         ::testing::Values(std::pair{nullptr, "/tmp/"}, std::pair{"", "/tmp/"},
                                           std::pair{"/var/x", "/var/x/"},
                                           std::pair{"/var/x/", "/var/x/"}),
                         [](const auto& info) { return tempDirCaseName(info.index); });

} // namespace
