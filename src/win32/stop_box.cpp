// The modal stop box of error_box.h.
#include "error_box.h"

#include <algorithm>

namespace {

// The box centred over its owner, within the owner's work area: the system
// centres it on the screen, where the user may not be looking. Placed once the
// box has sized itself at its WM_INITDIALOG, before it shows.
class CentredOverOwner {
public:
    explicit CentredOverOwner(HWND owner) {
        owner_ = owner;
        if (owner != nullptr)
            hook_ = ::SetWindowsHookExA(WH_CALLWNDPROCRET, onMessageHandled, nullptr,
                                        ::GetCurrentThreadId());
    }
    CentredOverOwner(const CentredOverOwner&) = delete;
    CentredOverOwner& operator=(const CentredOverOwner&) = delete;
    ~CentredOverOwner() {
        if (hook_ != nullptr)
            ::UnhookWindowsHookEx(hook_);
        owner_ = nullptr;
    }

private:
    static LRESULT CALLBACK onMessageHandled(int code, WPARAM wParam, LPARAM lParam) {
        const auto* handled = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && handled->message == WM_INITDIALOG &&
            ::GetWindow(handled->hwnd, GW_OWNER) == owner_)
            centre(handled->hwnd, owner_);
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static void centre(HWND box, HWND owner) {
        RECT boxFrame{}, ownerFrame{};
        ::GetWindowRect(box, &boxFrame);
        ::GetWindowRect(owner, &ownerFrame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoA(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        const LONG width = boxFrame.right - boxFrame.left;
        const LONG height = boxFrame.bottom - boxFrame.top;
        const auto within = [](LONG position, LONG size, LONG low, LONG high) {
            return std::max(low, std::min(position, high - size));
        };
        const LONG left =
            within((ownerFrame.left + ownerFrame.right - width) / 2, width, work.left, work.right);
        const LONG top = within((ownerFrame.top + ownerFrame.bottom - height) / 2, height, work.top,
                                work.bottom);
        ::SetWindowPos(box, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    static inline thread_local HWND owner_ = nullptr;
    HHOOK hook_ = nullptr;
};

// Where the user works in another window, the taskbar button flashes until
// the window comes to the front: Windows gives a background program no focus.
void askForAttention(HWND owner) {
    const HWND front = ::GetForegroundWindow();
    if (owner == nullptr || (front != nullptr && ::GetAncestor(front, GA_ROOTOWNER) == owner))
        return;
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = owner;
    flash.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
    flashWindow(flash);
}

} // namespace

// Owned, the box is above its always-on-top owner and the owner takes no input
// while it is up.
void showStopBox(HWND owner, const char* caption, const std::string& text) {
    askForAttention(owner);
    const CentredOverOwner centred(owner);
    ::MessageBoxA(owner, text.c_str(), caption, MB_OK | MB_ICONSTOP);
}
