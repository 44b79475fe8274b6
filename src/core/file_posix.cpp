// POSIX implementation of the whole-file access declared in file_store.h.
#include "file_store.h"

#include "temporary_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nelvane {

// Has external linkage only because the header declares it extern; a const at namespace scope is
// otherwise local to its source file.
const char pathSeparator = '/';

namespace {

// The absolute path without doubled separators or dot segments, as messages show it.
std::string fullPathName(const std::string& path) {
    // This runs while an error message is being built, so it uses the overload that does not throw
    // and falls back to the path as given. The clean-up works on the text alone: "/srv/a/../x.ini"
    // becomes "/srv/x.ini".
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

std::string systemErrorText(int error) {
    return std::strerror(error);
}

// Sole owner of a descriptor, closed once at the end of its scope; a negative number means there
// is nothing to close.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Leaves -1 behind, so the destructor cannot close a number the system may have given to
    // another file since.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// One write may take only part of the bytes, so the view is shortened by what was written until it
// is empty.
void writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, or a write that makes no progress would loop forever.
        if (written <= 0)
            throw streamWriteError();
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Another user may have planted the file in a shared temporary directory.
void refuseForeignFile(const std::string& path, const struct stat& status) {
    // Can only match on the lstat result; fstat describes the file that was opened, never a link.
    if (S_ISLNK(status.st_mode))
        throw cannotOpen(fullPathName(path), "It is a symbolic link, which is never followed.");
    if (status.st_uid != ::geteuid())
        throw cannotOpen(fullPathName(path), "It belongs to another user.");
}

FileError tooLarge(const std::string& path) {
    return cannotOpen(fullPathName(path), systemErrorText(EFBIG));
}

// Reads straight into one buffer of the file's size, growing only if the file
// does, and never past the largest file loaded.
std::string readAll(const std::string& path, int fd, std::size_t expectedSize) {
    // The extra byte lets the end of the file be seen without growing: for 10 bytes the buffer is
    // 11, and the second read returns 0. It also keeps an empty file's buffer from being size 0,
    // which doubling could not enlarge.
    std::string content(expectedSize + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            // Checked before doubling, so the buffer never passes twice the limit.
            if (filled > largestLoadedFile)
                throw tooLarge(path);
            content.resize(content.size() * 2);
        }
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw cannotOpen(fullPathName(path), systemErrorText(errno));
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // A doubled buffer can take in more than the limit before the file ends, so the total is
    // checked again.
    if (filled > largestLoadedFile)
        throw tooLarge(path);
    content.resize(filled);
    return content;
}

// Makes the rename itself durable; a failure here loses nothing already saved.
void syncDirectoryOf(const std::string& path) {
    const auto directory = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, which stands for the current directory.
    const FileDescriptor fd(
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

std::optional<std::string> loadExistingFile(const std::string& path) {
    struct stat status = {};
    // lstat looks at a link itself; stat would follow it and hide it from the check below.
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        throw cannotCreate(fullPathName(path), systemErrorText(EISDIR));
    refuseForeignFile(path, status);

    // O_NONBLOCK: a fifo put in our place must not hang the program.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throw cannotOpen(fullPathName(path), systemErrorText(errno));
    // The path may have come to name another file since lstat, so owner and type are checked again
    // on the descriptor actually read.
    if (::fstat(fd.get(), &status) != 0)
        throw cannotOpen(fullPathName(path), systemErrorText(errno));
    refuseForeignFile(path, status);
    if (!S_ISREG(status.st_mode))
        throw cannotOpen(fullPathName(path), "It is not a regular file.");
    // Comes before readAll, which allocates the whole size at once.
    if (static_cast<std::uint64_t>(status.st_size) > largestLoadedFile)
        throw tooLarge(path);
    return readAll(path, fd.get(), static_cast<std::size_t>(status.st_size));
}

// The temporary file lies beside the target, because a rename cannot cross file systems. Readers
// of the path see either the old content or the new, never a part.
void saveFileAtomically(const std::string& path, std::string_view content) {
    std::string name = path + ".XXXXXX";
    // mkostemp creates the file for its owner only.
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throw cannotCreate(fullPathName(path), systemErrorText(errno));
    TemporaryFile temporary(std::move(name));

    writeAll(fd.get(), content);
    // The bytes must reach the disk before the rename gives them the real name. Releasing first
    // stops the destructor from closing again, and close is checked because it can report a late
    // write error.
    if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0)
        throw streamWriteError();
    if (::rename(temporary.name().c_str(), path.c_str()) != 0)
        throw cannotCreate(fullPathName(path), systemErrorText(errno));
    // Only after the rename, when the temporary name no longer exists.
    temporary.keep();
    syncDirectoryOf(path);
}

std::string systemTempDir() {
    // An empty TMPDIR counts as unset, so directory.back() always has a character to look at.
    // "/var/tmp" comes back as "/var/tmp/".
    const char* tmpdir = std::getenv("TMPDIR");
    std::string directory = (tmpdir != nullptr && *tmpdir != '\0') ? tmpdir : "/tmp";
    if (directory.back() != pathSeparator)
        directory += pathSeparator;
    return directory;
}

} // namespace nelvane
