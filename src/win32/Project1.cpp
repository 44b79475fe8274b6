// The program's entry: the main window and the message loop.
#include "SDIMAIN.h"

#include "early_lookup.h"
#include "error_box.h"
#include "resolver.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int show) {
    // With Auto on, the page waits on the resolver: ask it before anything else,
    // so that its answer comes while the window is being made.
    std::shared_ptr<nelvane::EarlyLookup> early =
        nelvane::EarlyLookup::startForAutoOpen(nelvane::resolveIPv4);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);

    std::unique_ptr<TForm1> Form1;
    try {
        Form1 = std::make_unique<TForm1>(instance);
    } catch (const std::exception& error) {
        ShowException(error);
        return 1;
    }
    Form1->adoptEarlyLookup(std::move(early));
    // The window is laid out for its normal size only.
    ::ShowWindow(Form1->handle(),
                 show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE
                     ? show
                     : SW_SHOWNORMAL);

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (Form1->handle() == nullptr || !::IsDialogMessageA(Form1->handle(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
