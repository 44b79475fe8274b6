// The options every Linux program answers without a display: --help and --version.
#pragma once

#include <optional>

namespace nelvane {

// Prints the help or the version when an argument asks for it, and returns the
// program's exit status; none when the program is to start as usual (any other
// argument is ignored).
std::optional<int> answerCommandLine(int argc, const char* const argv[]);

} // namespace nelvane
