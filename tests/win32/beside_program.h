// What the tools that read the Windows program from beside it share: bounded
// waits on the system, a window thread's state, whether a desktop shows the
// program's window, and a result file written whole.
#pragma once

#include <windows.h>

#include <fstream>
#include <memory>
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

using Desktop = std::unique_ptr<HDESK__, decltype(&::CloseDesktop)>;

// EnumDesktopWindows' step: stops at a visible dialog, saying so in FOUND.
inline BOOL CALLBACK findShownDialog(HWND window, LPARAM found) {
    char name[8] = {};
    ::GetClassNameA(window, name, sizeof name);
    auto& shown = *reinterpret_cast<bool*>(found);
    // Its own style, not IsWindowVisible, which takes only windows of this thread's desktop.
    shown = std::string(name) == "#32770" && (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);
    return !shown;
}

// Joins this thread to the desktop NAME ("-": it stays on the default one), kept
// open in DESKTOP, once a dialog shows there, as asked without joining it: a thread
// that joins a desktop before the program's window shows there races the desktop's
// own making, and under Wine 10 the program can then end on an X error
// (BadWindow), its window unshown. Joined as a thread, not started there by
// explorer, which returns only long after.
inline bool joinOnceShown(const std::string& name, Desktop& desktop) {
    if (name == "-")
        return true;
    const auto opened = [&] {
        desktop.reset(::OpenDesktopA(name.c_str(), 0, FALSE, GENERIC_ALL));
        return desktop != nullptr;
    };
    const auto dialogShown = [&] {
        bool shown = false;
        ::EnumDesktopWindows(desktop.get(), findShownDialog, reinterpret_cast<LPARAM>(&shown));
        return shown;
    };
    return waitFor(opened) && waitFor(dialogShown) && ::SetThreadDesktop(desktop.get());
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
