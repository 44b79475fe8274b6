// Beside the Windows program on a desktop of Wine's own, where no window
// manager activates a window the program did not ask to be: tells whether the
// window the program showed at start became the active, foreground window with
// the keyboard in its host box, then closes it as its close button would.
// Usage: startup_check.exe RESULT_FILE
#include "main_window.h"
#include "resource.h"

#include <windows.h>

#include <fstream>
#include <string>

namespace {

constexpr DWORD hangGuardMs = 60000; // only a program that never shows or activates meets it

template <typename Condition> bool waitFor(Condition condition) {
    const DWORD started = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - started > hangGuardMs)
            return false;
        ::Sleep(20);
    }
    return true;
}

GUITHREADINFO threadState(HWND window) {
    GUITHREADINFO state{};
    state.cbSize = sizeof state;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &state);
    return state;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    HWND window = nullptr;
    const bool shown = waitFor([&] {
        window = ::FindWindowA("#32770", nelvane::mainWindowCaption);
        return window != nullptr && ::IsWindowVisible(window);
    });
    const bool active = shown && waitFor([&] { return threadState(window).hwndActive == window; });
    const GUITHREADINFO state = shown ? threadState(window) : GUITHREADINFO{};
    const auto yesNo = [](bool condition) { return condition ? "yes\n" : "no\n"; };
    {
        std::ofstream result(std::string(argv[1]) + ".part", std::ios::binary);
        result << "shown: " << yesNo(shown) << "active: " << yesNo(active)
               << "foreground: " << yesNo(shown && ::GetForegroundWindow() == window)
               << "keyboard in the host box: "
               << yesNo(shown && state.hwndFocus == ::GetDlgItem(window, IDC_EDIT1));
    }
    ::MoveFileExA((std::string(argv[1]) + ".part").c_str(), argv[1], MOVEFILE_REPLACE_EXISTING);
    if (shown)
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    return 0;
}
