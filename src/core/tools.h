// The settings store: one key of one section of an INI-style file per call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvane {

// Mode 1 reads Key into Value (adding Key=Default when it is missing); any
// other Mode writes Key=Default. Throws FileError on any file failure, and
// std::invalid_argument for a Section, Key or Default holding a line break.
void IniReadWrite(const std::string& FileName, const std::string& Section, const std::string& Key,
                  const std::string& Default, std::uint8_t Mode, std::string& Value);

// Each key's value as the file holds it, blank or not, from one reading and
// without creating or changing anything; none for a key when the file, the
// section or the key is missing. Throws FileError when the file is there but
// cannot be read.
std::vector<std::optional<std::string>> IniPeekValues(const std::string& FileName,
                                                      const std::string& Section,
                                                      const std::vector<std::string>& Keys);

// Empty, or nothing but spaces, at most 250 of them.
bool IsBlankValue(const std::string& S);

// The user's temporary directory, ending in a path separator.
std::string GetTempDir();

} // namespace nelvane
