// The floor of the Windows program's start-up: a bare dialog with the program's own
// manifest and controls that opens the page at its first activation, as the
// program does with Auto on. Each argument adds one of the program's own costs:
// "controls" (the common controls' classes), "com" (COM and an accessibility
// object on the host box), "thread" (a thread started first, as the early lookup's).
#include "bench_dialog.h"

#include <windows.h>

#include <initguid.h> // defines the accessibility service's GUIDs here

#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>
#include <shellapi.h>

#include <cstring>

namespace {

bool has(const char* commandLine, const char* word) {
    return std::strstr(commandLine, word) != nullptr;
}

DWORD WINAPI idle(LPVOID /*unused*/) {
    return 0;
}

void describe(HWND control) {
    IAccPropServices* services = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_DESCRIPTION, const_cast<wchar_t*>(L"host"));
    services->Release();
}

bool opened = false;

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (lParam != 0)
            describe(::GetDlgItem(dialog, IDC_BENCH_EDIT));
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !opened) {
            opened = true;
            ::ShellExecuteA(nullptr, "open", "http://127.0.0.1", "", "", SW_SHOWNORMAL);
        }
        return FALSE;
    case WM_CLOSE:
        ::DestroyWindow(dialog);
        return TRUE;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// Made and shown as the program makes and shows its window, with its message loop.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR commandLine, int /*show*/) {
    if (has(commandLine, "thread")) {
        const HANDLE thread = ::CreateThread(nullptr, 0, idle, nullptr, 0, nullptr);
        if (thread != nullptr)
            ::CloseHandle(thread);
    }
    if (has(commandLine, "controls")) {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
    const bool com = has(commandLine, "com");
    if (com)
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HWND dialog = ::CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_BENCH_DIALOG), nullptr,
                                             dialogProc, com ? 1 : 0);
    if (dialog == nullptr)
        return 1;
    ::ShowWindow(dialog, SW_SHOWNORMAL);
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!::IsDialogMessageA(dialog, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
