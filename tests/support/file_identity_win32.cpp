// Windows implementation of file_identity.h: the file index.
#include "file_identity.h"

#include <stdexcept>

#include <windows.h>

namespace nelvane::testing {

// Opens an existing file just long enough to read its index, and closes the handle before
// reporting failure or success.
std::uint64_t fileIdentity(const std::string& path) {
    const HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(file, &information) != 0;
    ::CloseHandle(file);
    if (!known)
        throw std::runtime_error("cannot identify " + path);
    // Widened before the shift, which would be undefined on 32 bits: high 1 and low 2 give
    // 0x100000002.
    return (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
}

} // namespace nelvane::testing
