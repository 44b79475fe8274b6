// The settings store: one key of one section of an INI-style file per call.
#pragma once

#include <cstdint>
#include <string>

namespace nelvane {

// Mode 1 reads Key into Value (adding Key=Default when it is missing); any
// other Mode writes Key=Default. Throws FileError on any file failure, and
// std::invalid_argument for a Section, Key or Default holding a line break.
void IniReadWrite(const std::string& FileName, const std::string& Section, const std::string& Key,
                  const std::string& Default, std::uint8_t Mode, std::string& Value);

// Empty, or nothing but spaces, at most 250 of them.
bool IsBlankValue(const std::string& S);

// The user's temporary directory, ending in a path separator.
std::string GetTempDir();

} // namespace nelvane
