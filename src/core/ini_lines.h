// Text to lines and back, the way the settings file is read and written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nelvane {

// Splits at CR LF, a lone CR or a lone LF; a final line end adds no empty line.
// The lines are views into text.
std::vector<std::string_view> splitLines(std::string_view text);

// Every line followed by CR LF, the last one included.
std::string joinLines(const std::vector<std::string_view>& lines);

// True when text begins with prefix, A to Z compared without case.
bool startsWithName(std::string_view text, std::string_view prefix);

} // namespace nelvane
