// Windows implementation of idnaToAscii (resolver_name.h): the ANSI code page's
// text through the system's IdnToAscii.
#include "resolver_name.h"

#include <windows.h>

#include <climits>

namespace nelvane {

std::optional<std::string> idnaToAscii(const std::string& host) {
    if (host.size() > INT_MAX / 2)
        return std::nullopt;
    const int length = static_cast<int>(host.size());
    const int wideLength =
        ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, host.data(), length, nullptr, 0);
    if (wideLength == 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, host.data(), length, wide.data(),
                          wideLength);

    // A DNS name has at most 255 octets; IdnToAscii refuses labels over 63.
    wchar_t ascii[256];
    const int asciiLength = ::IdnToAscii(0, wide.data(), wideLength, ascii, 256);
    if (asciiLength == 0)
        return std::nullopt;
    return std::string(ascii, ascii + asciiLength); // all ASCII: narrows exactly
}

} // namespace nelvane
