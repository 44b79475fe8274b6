// The attention request's own side: what it asks reaches the system as asked.
#include "error_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both windows share this record, as both are made from the one class; it doesn't tell which
// window a state came from.
std::vector<WPARAM> captionActivations; // each WM_NCACTIVATE's state

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCACTIVATE)
        captionActivations.push_back(wParam);
    // Recorded messages go on to the default handling too, so the windows are created, activated
    // and drawn as usual.
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// A window in the background: the system draws its caption active, flashed.
TEST(FlashWindow, asksTheSystemWithTheRequestAsGiven) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "FlashRecorder";
    ::RegisterClassA(&windowClass);
    const HWND background =
        ::CreateWindowA("FlashRecorder", "background", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                        100, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    const HWND front =
        ::CreateWindowA("FlashRecorder", "front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200,
                        100, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SetForegroundWindow(front);
    // With the other window not in front, the flash would prove nothing, so the test stops here.
    ASSERT_EQ(::GetForegroundWindow(), front);
    // Creating and activating the windows can send WM_NCACTIVATE as well; only what follows the
    // request may count.
    captionActivations.clear();

    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = background;
    flash.dwFlags = FLASHW_ALL;
    flashWindow(flash);
    // No message loop runs in between: the one TRUE must have arrived before flashWindow returns.
    EXPECT_EQ(captionActivations, std::vector<WPARAM>{TRUE})
        << "the caption of the window in the background was not drawn active once";

    ::DestroyWindow(front);
    ::DestroyWindow(background);
}

} // namespace
