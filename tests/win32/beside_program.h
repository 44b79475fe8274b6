// What the tools that read the Windows program from beside it share: bounded
// waits on the system, a window thread's state, and a result file written whole.
#pragma once

#include <windows.h>

#include <fstream>
#include <string>

namespace beside {

inline constexpr DWORD hangGuardMs = 60000; // only a program that never shows or activates meets it

template <typename Condition> bool waitFor(Condition condition) {
    const DWORD started = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - started > hangGuardMs)
            return false;
        ::Sleep(20);
    }
    return true;
}

inline GUITHREADINFO threadState(HWND window) {
    GUITHREADINFO state{};
    state.cbSize = sizeof state;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &state);
    return state;
}

inline const char* yesNo(bool condition) {
    return condition ? "yes\n" : "no\n";
}

// Writes TEXT to PATH, which appears whole or not at all for the test that waits on it.
inline void writeResult(const std::string& path, const std::string& text) {
    {
        std::ofstream out(path + ".part", std::ios::binary);
        out << text;
    }
    ::MoveFileExA((path + ".part").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace beside
