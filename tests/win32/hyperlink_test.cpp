// The link label as the user meets it: real mouse input moved over it, clicked
// and taken away, on a window of the test's own; the shell recorded.
#include "hyperlink.h"
#include "message_pump_win32.h"
#include "shell_open.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared with the shellOpen below, which appends to it; SetUp empties it, so a test sees only its
// own openings.
std::vector<std::string> opened;
// Never reset: it runs on from test to test, so a wait must look for a rise above a count taken
// beforehand, not for a fixed number.
int leftClicksOnTheWindow = 0;

} // namespace

// Stands in for the function shell_open.h declares, so a click on the label adds to the list and
// launches nothing. A second definition linked into this test would clash with it.
void nelvane::shellOpen(const std::string& target, nelvane::TWindowSize /*windowSize*/) {
    opened.push_back(target);
}

namespace {

constexpr int labelLeft = 20, labelTop = 20, labelWidth = 60, labelHeight = 20;

// Sees only the clicks that land beside the label; those on the label go to the label's own
// window.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONUP)
        ++leftClicksOnTheWindow;
    return ::DefWindowProcA(window, message, wParam, lParam);
}

class Link : public ::testing::Test {
protected:
    void SetUp() override {
        opened.clear();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = "LinkTestWindow";
        ::RegisterClassA(&windowClass);
        // Topmost, so that ordinary windows don't cover the spot where the real mouse input lands.
        // A bare popup has no frame, so its client area is the whole 200 by 100 and holds the
        // point (150, 80).
        window_ = ::CreateWindowExA(WS_EX_TOPMOST, "LinkTestWindow", "link", WS_POPUP | WS_VISIBLE,
                                    100, 100, 200, 100, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
        // Without SS_NOTIFY a static control answers hit tests as transparent, and the mouse
        // messages would go to the parent window instead.
        const HWND label = ::CreateWindowA("STATIC", "openurl", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                                           labelLeft, labelTop, labelWidth, labelHeight, window_,
                                           nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(label, WM_SETFONT,
                       reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        link_.attach(label);
        link_.setAddress("http://192.0.2.1");
        ::SetForegroundWindow(window_);
        // The pointer may have been left over the label; starting outside makes each test's first
        // move onto it a real entry.
        moveMouseTo(outside());
        pump();
    }
    // link_ is a member, so it is destroyed only after this, when the label's window is already
    // gone.
    void TearDown() override {
        ::DestroyWindow(window_);
        pump();
    }

    // Five pixels inside the label's corner: client (25, 25), which is screen (125, 125) with the
    // window at (100, 100).
    POINT overLabel() const { return screenPoint(labelLeft + 5, labelTop + 5); }
    POINT outside() const { return screenPoint(150, 80); }
    POINT screenPoint(int x, int y) const {
        POINT point{x, y};
        ::ClientToScreen(window_, &point);
        return point;
    }

    // The mouse as the user moves it: input that the system turns into messages.
    static void moveMouseTo(POINT point) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        // Absolute input spans 0 to 65535 over the primary screen, whatever its size. On a screen
        // 1024 wide, x = 125 becomes 125 * 65535 / 1023, rounded to 8008.
        input.mi.dx = ::MulDiv(point.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = ::MulDiv(point.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        ::SendInput(1, &input, sizeof input);
    }
    // Carries no position, so the buttons act wherever the pointer is: call moveMouseTo first.
    static void pressAndRelease(DWORD down, DWORD up) {
        INPUT inputs[2] = {};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = down;
        inputs[1].mi.dwFlags = up;
        ::SendInput(2, inputs, sizeof inputs[0]);
    }

    // Asks the label for its current font, so it changes only as messages are dispatched. With no
    // font set, the zeroed LOGFONTA stays as it is and the answer is false.
    bool underlined() const {
        LOGFONTA font{};
        ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(link_.handle(), WM_GETFONT, 0, 0)),
                     sizeof font, &font);
        return font.lfUnderline != 0;
    }

    // Returns as soon as the queue is empty and never waits, so input still on its way needs
    // pumpUntil.
    static void pump() {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    template <typename Condition> static bool pumpUntil(Condition condition) {
        return nelvane::testing::pumpUntil(condition, pump);
    }

    HWND window_ = nullptr;
    Thyperlink link_;
};

// The layout's font is underlined: the first pass takes it away, the next
// ones show it coming and going.
TEST_F(Link, underlineComesWithTheMouseAndGoesWhenItLeavesEveryTime) {
    // A label that noticed only the first departure would get through a single pass.
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        moveMouseTo(overLabel());
        EXPECT_TRUE(pumpUntil([this] { return underlined(); })) << "no underline under the mouse";
        moveMouseTo(outside());
        EXPECT_TRUE(pumpUntil([this] { return !underlined(); })) << "the underline stayed";
    }
}

// A left click opens the address; the other buttons do not. Each of those is
// followed by a left click beside the label, whose arrival shows it was handled.
TEST_F(Link, onlyALeftClickOpens) {
    const struct {
        const char* button;
        DWORD down, up;
    } others[] = {{"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                  {"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.button);
        moveMouseTo(overLabel());
        // The underline shows that the label has handled the move before a button goes down on it.
        ASSERT_TRUE(pumpUntil([this] { return underlined(); }));
        pressAndRelease(other.down, other.up);
        moveMouseTo(outside());
        // The second round starts from the first round's clicks, so only a rise above this value
        // proves the new one arrived.
        const int clicksBefore = leftClicksOnTheWindow;
        pressAndRelease(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(pumpUntil([&] { return leftClicksOnTheWindow > clicksBefore; }));
        EXPECT_TRUE(opened.empty());
    }
    moveMouseTo(overLabel());
    pressAndRelease(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([] { return !opened.empty(); })) << "a left click opened nothing";
    // Comparing the whole list also catches a wrong address or a second opening recorded by then.
    EXPECT_EQ(opened, std::vector<std::string>{"http://192.0.2.1"});
}

} // namespace
