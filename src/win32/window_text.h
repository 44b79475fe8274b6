// The text of a window or control, in the system's 8-bit code page.
#pragma once

#include <windows.h>

#include <string>

inline std::string windowText(HWND window) {
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    const int length = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}
