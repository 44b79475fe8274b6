// POSIX implementation of file_identity.h: the inode number.
#include "file_identity.h"

#include <stdexcept>

#include <sys/stat.h>

namespace nelvane::testing {

std::uint64_t fileIdentity(const std::string& path) {
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
        throw std::runtime_error("cannot stat " + path);
    return status.st_ino;
}

} // namespace nelvane::testing
