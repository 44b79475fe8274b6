// Test texts in the system's 8-bit encoding: UTF-8 on Linux, the ANSI code page on Windows.
#pragma once

#include <optional>
#include <string>

namespace nelvane::testing {

// The bytes of a UTF-8 text in the system's 8-bit encoding; none when that
// encoding cannot hold one of its characters.
std::optional<std::string> systemText(const std::string& utf8);

} // namespace nelvane::testing
