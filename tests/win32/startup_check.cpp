// Beside the Windows program on a desktop of Wine's own, where no window
// manager activates a window the program did not ask to be: tells whether the
// window the program showed at start became the active, foreground window with
// the keyboard in its host box, then closes it as its close button would.
// On a desktop of Wine's own, DESKTOP names it ("-": the default one).
// Usage: startup_check.exe DESKTOP RESULT_FILE
#include "beside_program.h"
#include "main_window.h"
#include "resource.h"

#include <windows.h>

#include <sstream>
#include <string>

using beside::threadState;
using beside::waitFor;

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    beside::Desktop desktop(nullptr, ::CloseDesktop);
    if (!beside::joinOnceShown(argv[1], desktop))
        return 3;
    HWND window = nullptr;
    const bool shown = waitFor([&] {
        window = ::FindWindowA("#32770", nelvane::mainWindowCaption);
        return window != nullptr && ::IsWindowVisible(window);
    });
    const bool active = shown && waitFor([&] { return threadState(window).hwndActive == window; });
    const GUITHREADINFO state = shown ? threadState(window) : GUITHREADINFO{};
    using beside::yesNo;
    std::ostringstream result;
    result << "shown: " << yesNo(shown) << "active: " << yesNo(active)
           << "foreground: " << yesNo(shown && ::GetForegroundWindow() == window)
           << "keyboard in the host box: "
           << yesNo(shown && state.hwndFocus == ::GetDlgItem(window, IDC_EDIT1));
    beside::writeResult(argv[2], result.str());
    if (shown)
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    return 0;
}
