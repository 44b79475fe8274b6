// The real error box over the real main window, found while it is up by a
// hook on the windows this thread makes, read, and closed; its attention
// request recorded.
#include "SDIMAIN.h"
#include "controlled_resolver.h"
#include "error_box.h"
#include "message_pump_win32.h"
#include "resource.h"
#include "scratch_dir.h"
#include "temporary_directory_win32.h"
#include "window_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

// Each attention request the box made, in place of the system's.
std::vector<FLASHWINFO> flashes;

void flashWindow(const FLASHWINFO& flash) {
    flashes.push_back(flash);
}

namespace {

// What the test saw of the box while it was up.
struct SeenBox {
    HWND box = nullptr;
    HWND owner = nullptr;
    std::string caption;
    std::string text;
    bool stopIcon = false;
    bool mainWindowEnabled = true;
    bool aboveMainWindow = false;
    bool topmost = false;
    RECT frame{}; // the box's
    RECT mainFrame{};
    RECT workArea{}; // of the main window's monitor
};

SeenBox seen;
HWND mainWindow = nullptr;
HWND inspector = nullptr;
constexpr UINT inspectMessage = WM_APP + 10;

// The system's stop icon is one shared handle; the box shows it in a static control.
bool showsStopIcon(HWND box) {
    const HICON stop = ::LoadIcon(nullptr, IDI_HAND);
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0)) == stop)
            return true;
    }
    return false;
}

// The message text is the box's static control with the id -1.
std::string messageText(HWND box) {
    return windowText(::GetDlgItem(box, 0xFFFF));
}

// Whether WINDOW comes before OTHER among the top-level windows, topmost first.
bool isAbove(HWND window, HWND other) {
    for (HWND next = ::GetWindow(window, GW_HWNDNEXT); next != nullptr;
         next = ::GetWindow(next, GW_HWNDNEXT))
        if (next == other)
            return true;
    return false;
}

// Runs inside the box's own message loop, once it is up: reads it, then closes it.
LRESULT CALLBACK inspectorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != inspectMessage)
        return ::DefWindowProcA(window, message, wParam, lParam);
    const auto box = reinterpret_cast<HWND>(wParam);
    seen.box = box;
    seen.owner = ::GetWindow(box, GW_OWNER);
    seen.caption = windowText(box);
    seen.text = messageText(box);
    seen.stopIcon = showsStopIcon(box);
    seen.mainWindowEnabled = ::IsWindowEnabled(mainWindow) != FALSE;
    seen.aboveMainWindow = isAbove(box, mainWindow);
    seen.topmost = (::GetWindowLongPtrA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    RECT boxFrame{}, mainFrame{};
    ::GetWindowRect(box, &boxFrame);
    ::GetWindowRect(mainWindow, &mainFrame);
    seen.frame = boxFrame;
    seen.mainFrame = mainFrame;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(mainWindow, MONITOR_DEFAULTTONEAREST), &monitor);
    seen.workArea = monitor.rcWork;
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    return 0;
}

// Each dialog this thread activates, other than the main window: the box.
LRESULT CALLBACK onWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto window = reinterpret_cast<HWND>(wParam);
        char className[16] = {};
        ::GetClassNameA(window, className, sizeof className);
        if (window != mainWindow && std::string(className) == "#32770")
            ::PostMessageA(inspector, inspectMessage, wParam, 0);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class StopBox : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA inspectorClass{};
        inspectorClass.lpfnWndProc = inspectorProc;
        inspectorClass.hInstance = ::GetModuleHandleA(nullptr);
        inspectorClass.lpszClassName = "StopBoxInspector";
        ::RegisterClassA(&inspectorClass);
        inspector = ::CreateWindowA("StopBoxInspector", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
        form_ = std::make_unique<TForm1>(::GetModuleHandleA(nullptr));
        mainWindow = form_->handle();
        // Away from the middle of the screen, where the system centres a box,
        // and far enough from its edges that a box centred over the window,
        // as wide as the screen's middle three quarters, is whole on it.
        const RECT work = workArea();
        RECT frame{};
        ::GetWindowRect(mainWindow, &frame);
        ::SetWindowPos(mainWindow, nullptr,
                       (work.left + work.right) / 2 - 60 - (frame.right - frame.left) / 2,
                       (work.top + work.bottom) / 2 - 80 - (frame.bottom - frame.top) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER);
        ::ShowWindow(mainWindow, SW_SHOWNORMAL);
        ::SetActiveWindow(mainWindow);
        hook_ = ::SetWindowsHookExA(WH_CBT, onWindowEvent, nullptr, ::GetCurrentThreadId());
        seen = {};
        flashes.clear();
    }
    void TearDown() override {
        ::UnhookWindowsHookEx(hook_);
        form_.reset();
        ::DestroyWindow(inspector);
        nelvane::testing::dispatchQueued();
    }

    static RECT workArea() {
        RECT work{};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        return work;
    }

    // The activation reads and writes the settings: in a directory of the test's own.
    nelvane::testing::ScratchDir dir_;
    TemporaryDirectory temporaryDirectory_{dir_.path().string()};
    ControlledResolver names_; // outlives the form, which cancels a pending lookup as it ends
    std::unique_ptr<TForm1> form_;
    HHOOK hook_ = nullptr;
};

// The main window's own box, as the user must see it wherever they work.
void expectTheMainWindowsBox() {
    ASSERT_NE(seen.box, nullptr) << "no box came up";
    EXPECT_TRUE(seen.stopIcon);
    EXPECT_EQ(seen.owner, mainWindow);
    EXPECT_FALSE(seen.mainWindowEnabled) << "Open could be pressed under the box";
    EXPECT_TRUE(seen.aboveMainWindow) << "the always-on-top window hides the box";
    EXPECT_TRUE(seen.topmost);
    const LONG offCentreX =
        (seen.frame.left + seen.frame.right) / 2 - (seen.mainFrame.left + seen.mainFrame.right) / 2;
    const LONG offCentreY =
        (seen.frame.top + seen.frame.bottom) / 2 - (seen.mainFrame.top + seen.mainFrame.bottom) / 2;
    EXPECT_LE(std::abs(offCentreX), 1) << "not centred over the main window";
    EXPECT_LE(std::abs(offCentreY), 1) << "not centred over the main window";
    EXPECT_FALSE(::IsWindow(seen.box));
}

TEST_F(StopBox, isTheModalStopBoxOverTheMainWindow) {
    ASSERT_EQ(::GetActiveWindow(), mainWindow);
    ShowException(std::runtime_error("DNS lookup: invalid host name"));
    expectTheMainWindowsBox();
    EXPECT_EQ(seen.caption, "Nelvane");
    EXPECT_EQ(seen.text, "DNS lookup: invalid host name.");
    EXPECT_TRUE(::IsWindowEnabled(mainWindow)) << "the main window stays disabled";
    EXPECT_TRUE(flashes.empty()) << "the window in front asks for attention";
}

// The error that comes while the user works in another window: the close's
// save failing once a held answer has come and the countdown has run out.
TEST_F(StopBox, comesOverTheMainWindowWhileAnotherWindowIsActive) {
    form_->resolveNamesBy(names_);
    ::SetDlgItemTextA(mainWindow, IDC_EDIT1, "held.example");
    ::SendDlgItemMessageA(mainWindow, IDC_BITBTN1, BM_CLICK, 0, 0);
    const HWND elsewhere =
        ::CreateWindowA("StopBoxInspector", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                        0, 200, 100, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SetForegroundWindow(elsewhere);
    ASSERT_EQ(::GetForegroundWindow(), elsewhere);
    // The settings file cannot be written: a directory stands in its place.
    const std::string settings = dir_.path().string() + "\\nelvane.ini";
    ::DeleteFileA(settings.c_str());
    ASSERT_TRUE(::CreateDirectoryA(settings.c_str(), nullptr));
    names_.answer("held.example", {nelvane::hostNotFoundError, {}});
    ASSERT_TRUE(
        nelvane::testing::pumpUntil([] { return seen.box != nullptr || !::IsWindow(mainWindow); },
                                    nelvane::testing::dispatchQueued));
    expectTheMainWindowsBox();
    EXPECT_EQ(seen.text.rfind("Cannot create file \"", 0), 0u) << seen.text;
    // The taskbar button flashes until the window comes to the front.
    ASSERT_EQ(flashes.size(), 1u) << "no attention asked for, or more than once";
    EXPECT_EQ(flashes[0].cbSize, sizeof(FLASHWINFO));
    EXPECT_EQ(flashes[0].hwnd, mainWindow);
    EXPECT_EQ(flashes[0].dwFlags, static_cast<DWORD>(FLASHW_TRAY | FLASHW_TIMERNOFG))
        << "flags 0x" << std::hex << flashes[0].dwFlags
        << ": not the taskbar button's flashing until the window is in front";
    EXPECT_EQ(flashes[0].uCount, 0u);
    EXPECT_EQ(flashes[0].dwTimeout, 0u);
    ::DestroyWindow(elsewhere);
}

// Along one of the screen's axes: where the box lies of the main window from
// LOW to HIGH, in a work area from WORK_LOW to WORK_HIGH: centred over it,
// moved only as far as it must be to be whole on the work area.
LONG expectedStart(LONG low, LONG high, LONG size, LONG workLow, LONG workHigh) {
    return std::clamp((low + high - size) / 2, workLow, workHigh - size);
}

std::string frameText(const RECT& frame) {
    return std::to_string(frame.left) + "," + std::to_string(frame.top) + " to " +
           std::to_string(frame.right) + "," + std::to_string(frame.bottom);
}

// The main window at each edge and corner of the work area, and dragged half
// off it: the box comes whole on the work area, as near the middle as it may.
TEST_F(StopBox, isWholeOnTheWorkAreaWhereverTheMainWindowIs) {
    const RECT work = workArea();
    RECT main{};
    ::GetWindowRect(mainWindow, &main);
    const LONG width = main.right - main.left;
    const LONG height = main.bottom - main.top;
    // Each axis's place: 0 half off the low edge, 1 at it, 2 in the middle,
    // 3 at the high edge, 4 half off it.
    const auto at = [](int place, LONG low, LONG high, LONG size) {
        const LONG starts[] = {low - size / 2, low, (low + high - size) / 2, high - size,
                               high - size / 2};
        return starts[place];
    };
    const struct {
        const char* where;
        int x, y;
    } places[] = {
        {"the top left corner", 1, 1},
        {"the top edge", 2, 1},
        {"the top right corner", 3, 1},
        {"the right edge", 3, 2},
        {"the bottom right corner", 3, 3},
        {"the bottom edge", 2, 3},
        {"the bottom left corner", 1, 3},
        {"the left edge", 1, 2},
        {"half off the left edge", 0, 2},
        {"half off the right edge", 4, 2},
        {"half off the top edge", 2, 0},
        {"half off the bottom edge", 2, 4},
        {"half off the bottom right corner", 4, 4},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        ::SetWindowPos(mainWindow, nullptr, at(place.x, work.left, work.right, width),
                       at(place.y, work.top, work.bottom, height), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        seen = {};
        ShowException(std::runtime_error("DNS lookup: invalid host name"));
        ASSERT_NE(seen.box, nullptr) << "no box came up";
        const RECT& box = seen.frame;
        const RECT& owner = seen.mainFrame;
        const RECT& area = seen.workArea; // the main window's monitor's
        const std::string shown = "the box at " + frameText(box) + ", the main window at " +
                                  frameText(owner) + ", the work area " + frameText(area);
        EXPECT_TRUE(box.left >= area.left && box.top >= area.top && box.right <= area.right &&
                    box.bottom <= area.bottom)
            << "not whole on the work area: " << shown;
        EXPECT_LE(std::abs(box.left - expectedStart(owner.left, owner.right, box.right - box.left,
                                                    area.left, area.right)),
                  1)
            << "not as near the main window's middle as it may be: " << shown;
        EXPECT_LE(std::abs(box.top - expectedStart(owner.top, owner.bottom, box.bottom - box.top,
                                                   area.top, area.bottom)),
                  1)
            << "not as near the main window's middle as it may be: " << shown;
    }
}

// A handler that fails in the window, as the user meets it: Open with no host.
TEST_F(StopBox, comesFromAFailingHandler) {
    ::SendDlgItemMessageA(mainWindow, IDC_BITBTN1, BM_CLICK, 0, 0);
    ASSERT_NE(seen.box, nullptr) << "no box came up";
    EXPECT_EQ(seen.text, "DNS lookup: invalid host name.");
    EXPECT_EQ(seen.owner, mainWindow);
}

} // namespace
