// The window's countdown on the system's own timer, with real lookups of an
// address: a second answer while the countdown runs leaves it running from the
// first, as the core's rule asks of the timer's running state. Told apart by
// the order in which the system's timers come, not by a clock of the test's.
#include "SDIMAIN.h"
#include "message_pump_win32.h"
#include "resource.h"
#include "scratch_dir.h"
#include "shell_open.h"
#include "temporary_directory_win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> opened;
std::vector<std::string> stopBoxes;

} // namespace

void nelvane::shellOpen(const std::string& target, nelvane::TWindowSize /*windowSize*/) {
    opened.push_back(target);
}

void showStopBox(HWND /*owner*/, const char* /*caption*/, const std::string& text) {
    stopBoxes.push_back(text);
}

namespace {

class CloseTimer : public ::testing::Test {
protected:
    void SetUp() override {
        opened.clear();
        stopBoxes.clear();
        ::ShowWindow(form_.handle(), SW_SHOWNORMAL); // activated: its first activation follows
        // which writes the settings file's defaults.
        ASSERT_TRUE(
            pumpUntil([this] { return std::filesystem::exists(dir_.file("nelvane.ini")); }));
    }

    // An Open of HOST, answered by the system's resolver: true once its page opened.
    bool openAndWaitForThePage(const char* host) {
        const std::size_t before = opened.size();
        ::SetDlgItemTextA(form_.handle(), IDC_EDIT1, host);
        ::SendDlgItemMessageA(form_.handle(), IDC_BITBTN1, BM_CLICK, 0, 0);
        return pumpUntil([&] { return opened.size() > before; });
    }

    // Runs the message loop until CONDITION holds or a timer of the test's own,
    // set to MS milliseconds, comes first; true when the condition won.
    template <typename Condition> bool pumpUntil(Condition condition, UINT ms = 20000) {
        const UINT_PTR timer = ms != 0 ? ::SetTimer(nullptr, 0, ms, nullptr) : 0;
        bool timerCame = ms == 0;
        const bool done = nelvane::testing::pumpUntil(
            [&] { return condition() || timerCame; },
            [&] {
                MSG message;
                while (!timerCame && !condition() &&
                       ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                    if (message.message == WM_TIMER && message.hwnd == nullptr &&
                        message.wParam == timer)
                        timerCame = true;
                    else if (form_.handle() == nullptr ||
                             !::IsDialogMessageA(form_.handle(), &message)) {
                        ::TranslateMessage(&message);
                        ::DispatchMessageA(&message);
                    }
                }
            });
        if (timer != 0)
            ::KillTimer(nullptr, timer);
        return done && condition();
    }

    nelvane::testing::ScratchDir dir_;
    TemporaryDirectory temporaryDirectory_{dir_.path().string()};
    TForm1 form_{::GetModuleHandleA(nullptr)};
};

// The first answer starts the 4000 ms countdown; 2000 ms later a second one
// comes. Left running, the countdown ends 1000 ms before a timer set with the
// second answer for 3000 ms; restarted, it would end 1000 ms after it.
TEST_F(CloseTimer, aSecondAnswerLeavesTheCountdownRunningFromTheFirst) {
    ASSERT_TRUE(openAndWaitForThePage("127.0.0.1")) << "no page for the first answer";
    ASSERT_FALSE(pumpUntil([this] { return form_.handle() == nullptr; }, 2000))
        << "the window closed before the second Open";
    ASSERT_TRUE(openAndWaitForThePage("127.0.0.1")) << "no page for the second answer";
    EXPECT_TRUE(pumpUntil([this] { return form_.handle() == nullptr; }, 3000))
        << "the window is still open 3000 ms after the second answer, 5000 ms after the "
           "first: the second answer restarted the countdown";
    EXPECT_EQ(opened, (std::vector<std::string>{"http://127.0.0.1", "http://127.0.0.1"}));
    EXPECT_TRUE(stopBoxes.empty()) << stopBoxes.front();
    EXPECT_TRUE(pumpUntil([this] { return form_.handle() == nullptr; }))
        << "the window never closed";
}

} // namespace
