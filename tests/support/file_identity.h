// Which file a path names now: a file replaced by a save has another identity.
#pragma once

#include <cstdint>
#include <string>

namespace nelvane::testing {

std::uint64_t fileIdentity(const std::string& path);

} // namespace nelvane::testing
