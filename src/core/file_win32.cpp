// Windows implementation of the whole-file access declared in file_store.h.
#include "file_store.h"

#include "temporary_file.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace nelvane {

// systemTempDir does not need it here: GetTempPathA already ends its path in a backslash.
const char pathSeparator = '\\';

namespace {

// The system's text for an error code, without the line end and final period
// it comes with: the error box puts the period back.
std::string systemErrorText(DWORD error) {
    char* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence
    // the cast and the LocalFree. IGNORE_INSERTS is needed because no arguments are passed for
    // placeholders such as %1.
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length != 0 ? std::string(buffer, length) : "Error " + std::to_string(error);
    ::LocalFree(buffer);
    // The cast matters: where char is signed, accented letters of the ANSI code page are negative
    // and would be cut off like blanks. "Access is denied.\r\n" becomes "Access is denied".
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

std::string fullPathName(const std::string& path) {
    // Asked without a buffer, the call returns the size including the NUL; the second call returns
    // the length without it. For "C:\a.ini" these are 9 and 8.
    const DWORD needed = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::string full(needed, '\0');
    const DWORD length = ::GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
    // A length of needed or more means the name outgrew the buffer between the calls; the path as
    // given is used then.
    full.resize(length < needed ? length : 0);
    return full.empty() ? path : full;
}

// Sole owner of a file handle, with INVALID_HANDLE_VALUE as its empty state, which is what
// CreateFileA returns on failure.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { close(); }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Callable more than once: the handle is marked empty as it is closed, and closing an empty
    // one succeeds. Saving calls it directly, since the destructor cannot report a failure.
    bool close() {
        return !valid() || ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE handle_;
};

// Keeps the separator, so "C:a.ini" gives "C:", the current directory of that drive, and
// "C:\a.ini" gives "C:\".
std::string directoryOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? "." : path.substr(0, separator + 1);
}

} // namespace

std::optional<std::string> loadExistingFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // Any failure ends here, not just a missing file; loadOrCreateFile then tries to create it and
    // so gets the reason.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    // No system call has failed at this point, so the error code for the message is chosen by
    // hand.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw cannotCreate(fullPathName(path), systemErrorText(ERROR_ACCESS_DENIED));

    // Others may read while we do, but not write.
    const FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        throw cannotOpen(fullPathName(path), systemErrorText(::GetLastError()));
    // One buffer of the file's size; a failing read is an error, never a short file.
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size))
        throw cannotOpen(fullPathName(path), systemErrorText(::GetLastError()));
    if (static_cast<std::uint64_t>(size.QuadPart) > largestLoadedFile)
        throw cannotOpen(fullPathName(path), systemErrorText(ERROR_FILE_TOO_LARGE));
    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t filled = 0;
    while (filled < content.size()) {
        DWORD got = 0;
        // ReadFile counts in a DWORD, so the size is capped at 1 MiB a call: a file of 2.5 MiB
        // takes three reads.
        const auto chunk =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - filled, 1u << 20));
        if (!::ReadFile(file.get(), content.data() + filled, chunk, &got, nullptr))
            throw cannotOpen(fullPathName(path), systemErrorText(::GetLastError()));
        // A successful read of nothing is the end of the file; without this the loop would never
        // finish.
        if (got == 0)
            break;
        filled += got;
    }
    content.resize(filled);
    return content;
}

void saveFileAtomically(const std::string& path, std::string_view content) {
    char name[MAX_PATH];
    // The 0 lets the system pick an unused name and create the empty file at once, which reserves
    // it. It goes in the target's directory so that the move stays on one volume.
    if (::GetTempFileNameA(directoryOf(path).c_str(), "nel", 0, name) == 0) {
        // Fetched before anything else, as fullPathName makes system calls that can replace the
        // last error.
        const DWORD error = ::GetLastError();
        throw cannotCreate(fullPathName(path), systemErrorText(error));
    }
    // Declared before the handle and so destroyed after it: with share mode 0 the file cannot be
    // deleted while it is open.
    TemporaryFile temporary(name);
    FileHandle file(::CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        throw cannotCreate(fullPathName(path), systemErrorText(::GetLastError()));
    while (!content.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 20));
        if (!::WriteFile(file.get(), content.data(), chunk, &written, nullptr) || written == 0)
            throw streamWriteError();
        content.remove_prefix(written);
    }
    // Flushed so that the content is on disk before it takes the real name, and closed because the
    // open handle, which shares nothing, would block the move.
    if (!::FlushFileBuffers(file.get()) || !file.close())
        throw streamWriteError();
    // Without REPLACE_EXISTING each save over an existing file would fail. WRITE_THROUGH makes the
    // call return only once the move is on disk.
    if (!::MoveFileExA(name, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw cannotCreate(fullPathName(path), systemErrorText(::GetLastError()));
    temporary.keep();
}

std::string systemTempDir() {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data());
        // When the path fits, the length leaves out the NUL and is below the buffer's size. A
        // failed call returns 0 and gives an empty string.
        if (length < buffer.size())
            return std::string(buffer.data(), length);
        buffer.resize(length + 1); // too small: the length asked for includes the NUL
    }
}

} // namespace nelvane
