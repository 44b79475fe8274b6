// Windows implementation of system_text.h: UTF-8 to UTF-16 to the ANSI code page.
#include "system_text.h"

#include <windows.h>

namespace nelvane::testing {

// Converts in two steps through UTF-16, each into a buffer sized beforehand and then cut to the
// length written.
std::optional<std::string> systemText(const std::string& utf8) {
    const int length = static_cast<int>(utf8.size());
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), length)));
    std::string bytes(wide.size() * 2, '\0');
    BOOL lost = FALSE;
    // Without best-fit mapping, a character the code page lacks sets lost instead of becoming a
    // lookalike.
    bytes.resize(static_cast<std::size_t>(::WideCharToMultiByte(
        CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(),
        static_cast<int>(bytes.size()), nullptr, &lost)));
    if (lost)
        return std::nullopt;
    return bytes;
}

} // namespace nelvane::testing
