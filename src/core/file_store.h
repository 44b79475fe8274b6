// Whole-file access for the settings store; one implementation per platform.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace nelvane {

// A file that cannot be created, opened or written; what() is the text shown to the user.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest file loaded: far beyond any settings file, well within the
// memory of the smallest system the program runs on.
inline constexpr std::uint64_t largestLoadedFile = 64u << 20;

// The file's bytes without creating anything: none when the file is missing
// or its path cannot be examined. Refuses a symbolic link, a file of another
// user, and a file larger than largestLoadedFile.
std::optional<std::string> loadExistingFile(const std::string& path);

// Replaces the file's content as a whole: on failure the old content stays.
void saveFileAtomically(const std::string& path, std::string_view content);

// The file's bytes; a missing file, or one whose path cannot even be
// examined, is first created empty: creating it tells why it cannot be.
inline std::string loadOrCreateFile(const std::string& path) {
    if (std::optional<std::string> content = loadExistingFile(path))
        return std::move(*content);
    saveFileAtomically(path, {});
    return {};
}

// The system's temporary directory, ending in a path separator.
std::string systemTempDir();

// The separator between a directory and a file name.
extern const char pathSeparator;

// The messages of a failed create, open or write; path is the full path name.
inline FileError cannotCreate(const std::string& path, const std::string& reason) {
    return FileError("Cannot create file \"" + path + "\". " + reason);
}
inline FileError cannotOpen(const std::string& path, const std::string& reason) {
    return FileError("Cannot open file \"" + path + "\". " + reason);
}
inline FileError streamWriteError() {
    return FileError("Stream write error");
}

} // namespace nelvane
