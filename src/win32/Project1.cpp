// The program's entry: the main window and the message loop.
#include "SDIMAIN.h"

#include "early_lookup.h"
#include "error_box.h"
#include "resolver.h"

#include <commctrl.h>

namespace {

// The show command a shortcut or "start" gives, minimized or not activated as
// asked; the window is laid out for its normal size only, and never hidden.
int shownAs(int asked) {
    switch (asked) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        return asked;
    default:
        return SW_SHOWNORMAL;
    }
}

} // namespace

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
    ::ShowWindow(Form1->handle(), shownAs(show));

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (Form1->handle() == nullptr || !::IsDialogMessageA(Form1->handle(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
