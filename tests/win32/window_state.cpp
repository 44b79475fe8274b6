// Beside the Windows program: waits until its main window is shown and the
// program waits for input, and writes what the system says of the window
// (minimized, maximized, active, its client size and frame, its monitor's work
// area, the host box's text). With "restore" it first brings the window back
// as a click on its taskbar button does, and waits until it is the active one
// and its host box shows what the first activation read (at most a minute).
// On a desktop of Wine's own, DESKTOP names it ("-": the default one).
// Usage: window_state.exe DESKTOP RESULT_FILE [restore]
#include "beside_program.h"
#include "main_window.h"
#include "resource.h"

#include <windows.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

using beside::hangGuardMs;
using beside::waitFor;

HWND activeWindowOf(HWND window) {
    return beside::threadState(window).hwndActive;
}

// Returns once the window's program has first waited for input: the work its
// start posted to itself (its first activation's, when it was activated) is done.
bool idle(HWND window) {
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    const std::unique_ptr<void, decltype(&::CloseHandle)> process(
        ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, id), ::CloseHandle);
    return process && ::WaitForInputIdle(process.get(), hangGuardMs) == 0;
}

std::string rectangle(const RECT& place) {
    return std::to_string(place.left) + " " + std::to_string(place.top) + " " +
           std::to_string(place.right) + " " + std::to_string(place.bottom);
}

std::string hostBoxText(HWND window) {
    char text[256] = {};
    ::GetDlgItemTextA(window, IDC_EDIT1, text, sizeof text);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    beside::Desktop desktop(nullptr, ::CloseDesktop);
    if (!beside::joinOnceShown(argv[1], desktop))
        return 3;
    const std::string result = argv[2];
    const bool restore = argc > 3 && std::string(argv[3]) == "restore";
    HWND window = nullptr;
    bool ready = waitFor([&] {
                     window = ::FindWindowA("#32770", nelvane::mainWindowCaption);
                     return window != nullptr && ::IsWindowVisible(window);
                 }) &&
                 idle(window);
    if (ready && restore) {
        if (::IsIconic(window))
            ::PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        ::SetForegroundWindow(window);
        ready = waitFor([&] { return !::IsIconic(window) && activeWindowOf(window) == window; });
        // Its first activation fills the host box from the settings, after the activation.
        waitFor([&] { return !hostBoxText(window).empty(); });
    }
    RECT client{}, frame{};
    ::GetClientRect(window, &client);
    ::GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    using beside::yesNo;
    std::ostringstream state;
    state << "ready: " << yesNo(ready) << "minimized: " << yesNo(::IsIconic(window))
          << "maximized: " << yesNo(::IsZoomed(window))
          << "active: " << yesNo(activeWindowOf(window) == window)
          << "foreground: " << yesNo(::GetForegroundWindow() == window)
          << "client: " << client.right << " x " << client.bottom << "\n"
          << "frame: " << rectangle(frame) << "\n"
          << "work area: " << rectangle(monitor.rcWork) << "\n"
          << "monitor: " << rectangle(monitor.rcMonitor) << "\n"
          << "host box: " << hostBoxText(window) << "\n";
    beside::writeResult(result, state.str());
    return ready ? 0 : 1;
}
