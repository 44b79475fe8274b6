// The Windows main window at its parts: made from its dialog resource, driven
// through its window messages, with lookups the test answers and the shell,
// the stop box and the annotation service recorded. The rules the window
// follows are the core's, tested there; these are its bindings.
#include "SDIMAIN.h"
#include "accessible_description.h"
#include "controlled_resolver.h"
#include "early_lookup.h"
#include "error_box.h"
#include "message_pump_win32.h"
#include "resource.h"
#include "scratch_dir.h"
#include "shell_open.h"
#include "show_command.h"
#include "temporary_directory_win32.h"
#include "window_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// What reached the outside world, in place of the platform's own.
namespace {

struct Opened {
    std::string target;
    nelvane::TWindowSize windowSize;
};
std::vector<Opened> opened;
struct StopBox {
    HWND owner;
    std::string caption;
    std::string text;
};
std::vector<StopBox> stopBoxes;
std::map<HWND, std::wstring> descriptions;

} // namespace

void nelvane::shellOpen(const std::string& target, nelvane::TWindowSize windowSize) {
    opened.push_back({target, windowSize});
}

void showStopBox(HWND owner, const char* caption, const std::string& text) {
    stopBoxes.push_back({owner, caption, text});
}

void setAccessibleDescription(HWND control, const wchar_t* description) {
    descriptions[control] = description;
}

namespace {

constexpr UINT_PTR closeTimerId = 1;

class Form : public ::testing::Test {
protected:
    void SetUp() override {
        opened.clear();
        stopBoxes.clear();
        descriptions.clear();
    }
    // The window's end posts the message loop's end: gone before the next test.
    void TearDown() override {
        form_.reset();
        pump();
    }

    // The form, made from its resource, with settings written before its
    // first activation (none when empty).
    void make(const std::string& settings = {}) {
        if (!settings.empty())
            nelvane::testing::writeBytes(settingsPath(), settings);
        form_ = std::make_unique<TForm1>(::GetModuleHandleA(nullptr));
        form_->resolveNamesBy(names);
    }

    HWND window() const { return form_->handle(); }
    HWND control(int id) const { return ::GetDlgItem(window(), id); }

    std::string settingsPath() const { return dir_.path().string() + "\\\\nelvane.ini"; }
    std::string settings() const { return nelvane::testing::readBytes(settingsPath()); }

    // Runs what the message loop would, until CONDITION holds.
    bool pumpUntil(const std::function<bool()>& condition) {
        return nelvane::testing::pumpUntil(condition, [this] { pump(); });
    }

    // Every message already in the queue.
    void pump() {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                quit_ = true;
            else if (window() == nullptr || !::IsDialogMessageA(window(), &message)) {
                ::TranslateMessage(&message);
                ::DispatchMessageA(&message);
            }
        }
    }

    // The first activation, as the system sends it when the window is shown:
    // the window posts itself its start-up work, which the queue then runs.
    void activate() {
        ::SendMessageA(window(), WM_ACTIVATE, WA_ACTIVE, 0);
        pump();
    }

    void type(const std::string& text) { ::SetWindowTextA(control(IDC_EDIT1), text.c_str()); }
    void click(int id) { ::SendMessageA(control(id), BM_CLICK, 0, 0); }
    bool checked(int id) const { return ::IsDlgButtonChecked(window(), id) == BST_CHECKED; }

    // The close timer runs: kills it to tell.
    bool closeTimerRuns() { return ::KillTimer(window(), closeTimerId) != FALSE; }

    std::vector<std::string> openedTargets() const {
        std::vector<std::string> targets;
        for (const Opened& page : opened)
            targets.push_back(page.target);
        return targets;
    }

    nelvane::testing::ScratchDir dir_;
    TemporaryDirectory temporaryDirectory_{dir_.path().string()};
    ControlledResolver names;
    std::unique_ptr<TForm1> form_;
    bool quit_ = false;
};

using Pages = std::vector<std::string>;

TEST_F(Form, captionNamesTheProgramAndItsMaker) {
    make();
    EXPECT_EQ(windowText(window()), "Nelvane by Trobisk systems");
}

TEST_F(Form, firstActivationWritesTheDefaultsAndOpensNothing) {
    make();
    activate();
    EXPECT_EQ(settings(), "[URL]\r\nAuto=0\r\nAddress=\r\n");
    EXPECT_EQ(windowText(control(IDC_EDIT1)), "");
    EXPECT_FALSE(checked(IDC_CHECKBOX1));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(stopBoxes.empty());
}

TEST_F(Form, activationReadsOnlyOnce) {
    make("[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
    activate();
    type("typed.example");
    ::SendMessageA(window(), WM_ACTIVATE, WA_INACTIVE, 0);
    ::SendMessageA(window(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
    pump();
    EXPECT_EQ(windowText(control(IDC_EDIT1)), "typed.example");
    EXPECT_EQ(openedTargets(), Pages{"http://127.0.0.1"});
}

TEST_F(Form, autoOpensTheRememberedAddressAndStartsTheCountdown) {
    make("[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
    activate();
    EXPECT_EQ(windowText(control(IDC_EDIT1)), "127.0.0.1");
    EXPECT_TRUE(checked(IDC_CHECKBOX1));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].target, "http://127.0.0.1");
    EXPECT_EQ(opened[0].windowSize, nelvane::wsNormal);
    EXPECT_TRUE(names.asked().empty()); // an address asks no resolver
    EXPECT_TRUE(closeTimerRuns());
}

TEST_F(Form, typedHostOpensItsFirstAddressOnceAnswered) {
    make();
    activate();
    type("several.example");
    click(IDC_BITBTN1);
    EXPECT_EQ(names.asked(), std::vector<std::string>{"several.example"});
    pump();
    EXPECT_TRUE(opened.empty()); // pending
    EXPECT_FALSE(closeTimerRuns());
    names.answer("several.example", {0, {"192.0.2.20", "192.0.2.10"}});
    EXPECT_EQ(openedTargets(), Pages{"http://192.0.2.20"});
    EXPECT_TRUE(closeTimerRuns());
}

TEST_F(Form, hostGoesToTheLookupAsTyped) {
    make();
    activate();
    type(" spaced.example ");
    click(IDC_BITBTN1);
    EXPECT_EQ(names.asked(), std::vector<std::string>{" spaced.example "});
}

TEST_F(Form, emptyOpenShowsTheStopBoxOverTheWindow) {
    make();
    activate();
    type("");
    click(IDC_BITBTN1);
    ASSERT_EQ(stopBoxes.size(), 1u);
    EXPECT_EQ(stopBoxes[0].owner, window());
    EXPECT_EQ(stopBoxes[0].caption, "Nelvane");
    EXPECT_EQ(stopBoxes[0].text, "DNS lookup: invalid host name.");
    EXPECT_TRUE(::IsWindow(window()));
}

TEST_F(Form, autoWithoutAHostShowsTheErrorAndStaysOpen) {
    make("[URL]\r\nAuto=1\r\nAddress=\r\n");
    activate();
    ASSERT_TRUE(pumpUntil([] { return !stopBoxes.empty(); }));
    EXPECT_EQ(stopBoxes[0].text, "DNS lookup: invalid host name.");
    EXPECT_TRUE(::IsWindow(window()));
    EXPECT_FALSE(closeTimerRuns());
}

TEST_F(Form, unreadableSettingsShowTheFileErrorAndOpenNothing) {
    make();
    ::CreateDirectoryA(settingsPath().c_str(), nullptr); // a directory where the file goes
    ::SendMessageA(window(), WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_TRUE(pumpUntil([] { return !stopBoxes.empty(); }));
    EXPECT_EQ(stopBoxes[0].text.rfind("Cannot create file \"", 0), 0u) << stopBoxes[0].text;
    EXPECT_TRUE(opened.empty());
}

// What the close saves, for each state of the Auto box at the close.
TEST_F(Form, closeSavesTheHostAndTheAutoBoxAsTheyAre) {
    const struct {
        const char* stored;
        bool clickAuto;
        const char* saved;
    } cases[] = {
        {"[URL]\r\nAuto=0\r\nAddress=a.example\r\n", true,
         "[URL]\r\nAuto=1\r\nAddress=b.example\r\n"},
        {"[URL]\r\nAuto=0\r\nAddress=a.example\r\n", false,
         "[URL]\r\nAuto=0\r\nAddress=b.example\r\n"},
        {"[URL]\r\nAuto=1\r\nAddress=b.example\r\n", true,
         "[URL]\r\nAuto=0\r\nAddress=b.example\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        make(c.stored); // with Auto on, its lookup of b.example is left pending
        activate();
        type("b.example");
        if (c.clickAuto)
            click(IDC_CHECKBOX1);
        ::SendMessageA(window(), WM_CLOSE, 0, 0);
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(settings(), c.saved);
        form_.reset();
        pump();
    }
}

TEST_F(Form, closeWhilePendingSavesAndOpensNothingLater) {
    make();
    activate();
    type("slow.example");
    click(IDC_BITBTN1);
    ::SendMessageA(window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(settings(), "[URL]\r\nAuto=0\r\nAddress=slow.example\r\n");
    EXPECT_TRUE(pumpUntil([this] { return quit_; })); // the message loop ends
    names.answer("slow.example", {0, {"192.0.2.1"}});
    EXPECT_TRUE(opened.empty());
}

TEST_F(Form, theCloseTimersTickClosesAndSaves) {
    make("[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
    activate();
    ::SendMessageA(window(), WM_TIMER, closeTimerId, 0);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(settings(), "[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
    EXPECT_TRUE(pumpUntil([this] { return quit_; }));
}

TEST_F(Form, unchangedStoredHostIsKeptByteForByte) {
    const std::string stored = "[URL]\r\nAuto=0\r\nAddress=  spaced\xE9 \r\n";
    make(stored);
    activate();
    ::SendMessageA(window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(settings(), stored);
}

// The edit box's selection: where it starts and ends (the caret, when they meet).
std::pair<DWORD, DWORD> selectionOf(HWND box) {
    DWORD start = 0, end = 0;
    ::SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

TEST_F(Form, pastedLinesKeepTheFirstLineWithTheCaretAfterIt) {
    make();
    activate();
    const HWND box = control(IDC_EDIT1);
    type("ab");
    ::SendMessageA(box, EM_SETSEL, 1, 1);
    ::SendMessageA(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("paste.example\r[Evil]"));
    EXPECT_EQ(windowText(box), "apaste.exampleb");
    EXPECT_EQ(selectionOf(box), std::make_pair(DWORD{14}, DWORD{14}));
}

TEST_F(Form, controlsAreDescribedForScreenReaders) {
    make();
    activate();
    pump();
    EXPECT_EQ(descriptions[control(IDC_EDIT1)], L"host name of the site to open");
    EXPECT_EQ(descriptions[control(IDC_CHECKBOX1)], L"open the remembered host at every start");
    EXPECT_EQ(descriptions.size(), 2u);
}

// The real close timer, once: the window closes 4000 ms after the lookup's answer.
TEST_F(Form, closesFourSecondsAfterTheLookup) {
    using Clock = std::chrono::steady_clock;
    using std::chrono::milliseconds;
    make();
    activate();
    type("first.example");
    click(IDC_BITBTN1);
    const Clock::time_point answered = Clock::now();
    names.answer("first.example", {0, {"192.0.2.1"}});
    EXPECT_EQ(openedTargets(), Pages{"http://192.0.2.1"});
    ASSERT_TRUE(pumpUntil([this] { return window() == nullptr; }));
    EXPECT_GE(Clock::now() - answered, milliseconds(3950)) << "closed before the countdown ended";
    EXPECT_EQ(settings(), "[URL]\r\nAuto=0\r\nAddress=first.example\r\n");
}

// The delay the running close timer was set with: it falls due after a timer
// of 3900 ms set before it, and before one of 4100 ms set after it. Wine hands
// a thread's timers out in the order they fell due, however late the test
// takes them.
TEST_F(Form, closeTimerFallsDueFourSecondsAfterTheLookup) {
    make();
    activate();
    type("first.example");
    click(IDC_BITBTN1);
    const UINT_PTR before = ::SetTimer(nullptr, 0, 3900, nullptr);
    names.answer("first.example", {0, {"192.0.2.1"}});
    const UINT_PTR after = ::SetTimer(nullptr, 0, 4100, nullptr);
    ASSERT_NE(before, 0u);
    ASSERT_NE(after, 0u);
    std::vector<std::string> fellDue;
    const auto takeTimers = [&] {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_TIMER && message.hwnd == nullptr) {
                fellDue.push_back(message.wParam == before ? "before" : "after");
                ::KillTimer(nullptr, message.wParam);
                continue;
            }
            if (message.message == WM_TIMER && message.hwnd == window() &&
                message.wParam == closeTimerId)
                fellDue.push_back("close");
            if (message.message != WM_QUIT &&
                (window() == nullptr || !::IsDialogMessageA(window(), &message))) {
                ::TranslateMessage(&message);
                ::DispatchMessageA(&message);
            }
        }
    };
    ASSERT_TRUE(nelvane::testing::pumpUntil([&] { return fellDue.size() == 3; }, takeTimers));
    EXPECT_EQ(fellDue, (std::vector<std::string>{"before", "close", "after"}));
    EXPECT_EQ(window(), nullptr) << "the close timer did not close the window";
}

// The client size and each control's rectangle in client pixels.
struct Layout {
    SIZE client;
    std::map<int, RECT> controls;
};

// The window in pixels at each text size PERCENT and density DPI the tests
// lay it out at, by the product of the two (the usual 100 % at 96 dpi is
// 9600): the letters' height of the form's font, Tahoma 8, the client size,
// and the left, top, width and height of Label1, openurl, Edit1, BitBtn1 and
// CheckBox1, in that order.
struct Place {
    int left, top, width, height;
};
constexpr struct {
    int percentTimesDpi;
    int fontHeight;
    SIZE client;
    Place controls[5];
} layouts[] = {
    {9600,
     11,
     {332, 29},
     {{8, 8, 32, 13}, {112, 48, 36, 13}, {44, 4, 153, 21}, {204, 4, 75, 21}, {284, 8, 45, 17}}},
    {12000,
     13,
     {415, 36},
     {{10, 10, 40, 16}, {140, 60, 45, 16}, {55, 5, 191, 26}, {255, 5, 94, 26}, {355, 10, 56, 21}}},
    {14400,
     16,
     {498, 44},
     {{12, 12, 48, 20}, {168, 72, 54, 20}, {66, 6, 230, 32}, {306, 6, 113, 32}, {426, 12, 68, 26}}},
    {15000,
     17,
     {519, 45},
     {{13, 13, 50, 20}, {175, 75, 56, 20}, {69, 6, 239, 33}, {319, 6, 117, 33}, {444, 13, 70, 27}}},
    {18000,
     20,
     {623, 54},
     {{15, 15, 60, 24}, {210, 90, 68, 24}, {83, 8, 287, 39}, {383, 8, 141, 39}, {533, 15, 84, 32}}},
    {19200,
     21,
     {664, 58},
     {{16, 16, 64, 26}, {224, 96, 72, 26}, {88, 8, 306, 42}, {408, 8, 150, 42}, {568, 16, 90, 34}}},
    {21600,
     24,
     {747, 65},
     {{18, 18, 72, 29},
      {252, 108, 81, 29},
      {99, 9, 344, 47},
      {459, 9, 169, 47},
      {639, 18, 101, 38}}},
    {24000,
     27,
     {830, 73},
     {{20, 20, 80, 33},
      {280, 120, 90, 33},
      {110, 10, 383, 53},
      {510, 10, 188, 53},
      {710, 20, 113, 43}}},
    {27000,
     30,
     {934, 82},
     {{23, 23, 90, 37},
      {315, 135, 101, 37},
      {124, 11, 430, 59},
      {574, 11, 211, 59},
      {799, 23, 127, 48}}},
    {28800,
     32,
     {996, 87},
     {{24, 24, 96, 39},
      {336, 144, 108, 39},
      {132, 12, 459, 63},
      {612, 12, 225, 63},
      {852, 24, 135, 51}}},
    {32400,
     36,
     {1121, 98},
     {{27, 27, 108, 44},
      {378, 162, 122, 44},
      {149, 14, 516, 71},
      {689, 14, 253, 71},
      {959, 27, 152, 57}}},
    {38400,
     43,
     {1328, 116},
     {{32, 32, 128, 52},
      {448, 192, 144, 52},
      {176, 16, 612, 84},
      {816, 16, 300, 84},
      {1136, 32, 180, 68}}},
    {43200,
     48,
     {1494, 131},
     {{36, 36, 144, 59},
      {504, 216, 162, 59},
      {198, 18, 689, 95},
      {918, 18, 338, 95},
      {1278, 36, 203, 77}}},
};

const auto& layoutRowAt(UINT dpi, int percent) {
    for (const auto& row : layouts)
        if (row.percentTimesDpi == percent * static_cast<int>(dpi))
            return row;
    throw std::logic_error("no layout at " + std::to_string(percent) + " % and " +
                           std::to_string(dpi) + " dpi");
}

Layout layoutAt(UINT dpi, int percent = 100) {
    const auto& row = layoutRowAt(dpi, percent);
    Layout layout{row.client, {}};
    const int ids[] = {IDC_LABEL1, IDC_OPENURL, IDC_EDIT1, IDC_BITBTN1, IDC_CHECKBOX1};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        const Place& place = row.controls[i];
        layout.controls[ids[i]] = {place.left, place.top, place.left + place.width,
                                   place.top + place.height};
    }
    return layout;
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// The window as laid out: the client size and each control's rectangle in client pixels.
Layout layoutOf(HWND window) {
    Layout layout;
    RECT client{};
    ::GetClientRect(window, &client);
    layout.client = {client.right, client.bottom};
    for (const int id : {IDC_LABEL1, IDC_OPENURL, IDC_EDIT1, IDC_BITBTN1, IDC_CHECKBOX1}) {
        RECT place{};
        ::GetWindowRect(::GetDlgItem(window, id), &place);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        layout.controls[id] = place;
    }
    return layout;
}

void expectLayout(const Layout& actual, const Layout& expected) {
    EXPECT_EQ(actual.client.cx, expected.client.cx);
    EXPECT_EQ(actual.client.cy, expected.client.cy);
    for (const auto& [id, place] : expected.controls)
        EXPECT_EQ(describe(actual.controls.at(id)), describe(place)) << "control " << id;
}

// FRAME's middle within a pixel of WHERE's.
void expectSameMiddle(const RECT& frame, const RECT& where) {
    EXPECT_LE(std::abs((frame.left + frame.right) - (where.left + where.right)), 2)
        << describe(frame) << " is not about the middle of " << describe(where);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (where.top + where.bottom)), 2)
        << describe(frame) << " is not about the middle of " << describe(where);
}

UINT systemDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// Run at each density the system is set to (see CMakeLists.txt).
TEST_F(Form, layoutAtStartFollowsTheSystemDensity) {
    make();
    SCOPED_TRACE(systemDpi());
    expectLayout(layoutOf(window()), layoutAt(systemDpi()));
}

// A frame the system may suggest at a new density: the window takes its
// middle, whatever its size.
RECT suggestedFrame(SIZE client) {
    return {100, 100, 100 + client.cx + 16, 100 + client.cy + 39};
}

// Moved to a display of another density than the system's (or back), the
// window lays its controls out again, and its client area comes out at the
// density's size exactly, in the middle of where the system suggests: whatever
// frame the system draws there (Wine draws every frame at the system's).
// Run at each density the system is set to (see CMakeLists.txt).
TEST_F(Form, layoutFollowsADensityChange) {
    make();
    for (const UINT dpi : {120u, 144u, 192u, 96u}) {
        SCOPED_TRACE(dpi);
        const Layout expected = layoutAt(dpi);
        RECT suggested = suggestedFrame(expected.client);
        ::SendMessageA(window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                       reinterpret_cast<LPARAM>(&suggested));
        expectLayout(layoutOf(window()), expected);
        RECT frame{};
        ::GetWindowRect(window(), &frame);
        expectSameMiddle(frame, suggested);
    }
}

// The user's text size as Windows keeps it, set for the tests' own user; the
// value it had comes back at the end.
class TextSizeSetting {
public:
    TextSizeSetting() {
        DWORD size = sizeof saved_;
        hadOne_ = ::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &saved_,
                                 &size) == ERROR_SUCCESS;
    }
    TextSizeSetting(const TextSizeSetting&) = delete;
    TextSizeSetting& operator=(const TextSizeSetting&) = delete;
    ~TextSizeSetting() {
        if (hadOne_)
            set(static_cast<int>(saved_));
        else
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    }
    void set(int percent) {
        const auto value = static_cast<DWORD>(percent);
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof value),
                  ERROR_SUCCESS);
    }
    // As the system tells every window when the user moves the slider.
    static void announce(HWND window) {
        ::SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Accessibility"));
    }

private:
    static constexpr const wchar_t* key = L"Software\\Microsoft\\Accessibility";
    static constexpr const wchar_t* name = L"TextScaleFactor";
    DWORD saved_ = 0;
    bool hadOne_ = false;
};

constexpr int textSizes[] = {100, 125, 150, 200, 225};

// Every text of the window is in the form's font at the text size and
// density, and fits its control whole: nothing is cut.
void expectTextsWhole(HWND window, int percent, UINT dpi) {
    for (const int id : {IDC_LABEL1, IDC_EDIT1, IDC_BITBTN1, IDC_CHECKBOX1, IDC_OPENURL}) {
        const HWND control = ::GetDlgItem(window, id);
        const auto font = reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0));
        LOGFONTA shape{};
        ASSERT_NE(::GetObjectA(font, sizeof shape, &shape), 0) << "control " << id;
        EXPECT_EQ(-shape.lfHeight, layoutRowAt(dpi, percent).fontHeight) << "control " << id;
        if (::IsWindowVisible(control) == FALSE)
            continue; // the link label is an opener only: no text of it is shown
        const std::string text = id == IDC_EDIT1 ? "www.example.org" : windowText(control);
        const HDC context = ::GetDC(control);
        const HGDIOBJ before = ::SelectObject(context, font);
        SIZE extent{};
        ::GetTextExtentPoint32A(context, text.c_str(), static_cast<int>(text.size()), &extent);
        ::SelectObject(context, before);
        ::ReleaseDC(control, context);
        RECT room{};
        ::GetClientRect(control, &room);
        if (id == IDC_CHECKBOX1) // the box and the gap after it, as wide as the letters are high
            room.left += ::GetSystemMetrics(SM_CXMENUCHECK) + extent.cy / 4;
        if (id == IDC_EDIT1) // what the box shows of its text: inside its frame
            ::SendMessageA(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        EXPECT_LE(extent.cx, room.right - room.left) << "'" << text << "' is cut";
        EXPECT_LE(extent.cy, room.bottom - room.top) << "'" << text << "' is cut";
    }
}

// At each text size the user may choose, the window starts with every text
// that much larger and the layout scaled with it, at the system's density
// too (run at each density, see CMakeLists.txt), centred as ever.
TEST_F(Form, layoutAtEachTextSize) {
    TextSizeSetting setting;
    for (const int percent : textSizes) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        setting.set(percent);
        make();
        expectLayout(layoutOf(window()), layoutAt(systemDpi(), percent));
        expectTextsWhole(window(), percent, systemDpi());
        form_.reset();
        pump();
    }
}

// A text size larger than Windows offers is taken at the largest it offers;
// one smaller than the usual, or none, is the usual.
TEST_F(Form, layoutAtATextSizeOutsideWindowsRange) {
    TextSizeSetting setting;
    for (const auto& [stored, percent] : {std::pair{500, 225}, std::pair{50, 100}}) {
        SCOPED_TRACE(stored);
        setting.set(stored);
        make();
        expectLayout(layoutOf(window()), layoutAt(systemDpi(), percent));
        form_.reset();
        pump();
    }
}

// The user changes the text size while the window is open: the window lays
// itself out again about its middle, and the host box keeps its text, caret
// and selection.
TEST_F(Form, layoutFollowsATextSizeChange) {
    TextSizeSetting setting;
    setting.set(100);
    make();
    activate();
    type("www.example.org");
    const HWND box = control(IDC_EDIT1);
    ::SendMessageA(box, EM_SETSEL, 4, 11);
    for (const int percent : {200, 125, 100}) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        RECT before{};
        ::GetWindowRect(window(), &before);
        setting.set(percent);
        TextSizeSetting::announce(window());
        expectLayout(layoutOf(window()), layoutAt(systemDpi(), percent));
        expectTextsWhole(window(), percent, systemDpi());
        RECT after{};
        ::GetWindowRect(window(), &after);
        expectSameMiddle(after, before);
        EXPECT_EQ(windowText(box), "www.example.org");
        EXPECT_EQ(selectionOf(box), std::make_pair(DWORD{4}, DWORD{11}));
    }
}

// Text size and density together: a window moved to a display of another
// density keeps the user's text size there.
TEST_F(Form, layoutFollowsADensityChangeAtTheUsersTextSize) {
    TextSizeSetting setting;
    setting.set(200);
    make();
    for (const UINT dpi : {144u, 96u}) {
        SCOPED_TRACE(dpi);
        const Layout expected = layoutAt(dpi, 200);
        RECT suggested = suggestedFrame(expected.client);
        ::SendMessageA(window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                       reinterpret_cast<LPARAM>(&suggested));
        expectLayout(layoutOf(window()), expected);
        expectTextsWhole(window(), 200, dpi);
    }
}

// The frame, title bar included, in the middle of the desktop's work area.
TEST_F(Form, startsCentredOnTheDesktop) {
    make();
    RECT frame{};
    ::GetWindowRect(window(), &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(window(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& desktop = monitor.rcWork;
    EXPECT_LE(std::abs((frame.left - desktop.left) - (desktop.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - desktop.top) - (desktop.bottom - frame.bottom)), 1);
}

// What the window shows, read back from its pixels: a point of the control's
// rectangle, INSET pixels in from its right edge and at its vertical middle,
// where no text or glyph is drawn.
COLORREF shownColour(HWND window, int control, int inset) {
    RECT place{};
    ::GetWindowRect(::GetDlgItem(window, control), &place);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const HDC client = ::GetDC(window);
    const COLORREF colour =
        ::GetPixel(client, place.right - 1 - inset, (place.top + place.bottom) / 2);
    ::ReleaseDC(window, client);
    return colour;
}

int distance(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// The colour the control's text is written in, as the window shows it: of the
// pixels where the text goes, the one farthest from the face. A check box
// writes to the right of its indicator.
COLORREF inkOf(HWND window, int control, COLORREF face) {
    RECT place{};
    ::GetWindowRect(::GetDlgItem(window, control), &place);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    if (control == IDC_CHECKBOX1)
        place.left += ::GetSystemMetrics(SM_CXMENUCHECK) + 1;
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const HDC client = ::GetDC(window);
    COLORREF ink = face;
    for (int y = place.top; y < place.bottom; ++y)
        for (int x = place.left; x < place.right; ++x)
            if (const COLORREF shown = ::GetPixel(client, x, y);
                distance(shown, face) > distance(ink, face))
                ink = shown;
    ::ReleaseDC(window, client);
    return ink;
}

// The labels and the check box lie on the button face, the scheme's own
// colour, and write in the scheme's text colour: the usual grey and black,
// and a high-contrast scheme's dark face and yellow.
TEST_F(Form, labelsAndTheCheckBoxAreOnTheButtonFace) {
    make();
    ::ShowWindow(window(), SW_SHOWNOACTIVATE);
    const int elements[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_BTNTEXT};
    const COLORREF saved[] = {::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOW),
                              ::GetSysColor(COLOR_BTNTEXT)};
    const COLORREF highContrast[] = {RGB(0, 0, 96), RGB(0, 0, 0), RGB(255, 255, 0)};
    for (const bool underHighContrast : {false, true}) {
        SCOPED_TRACE(underHighContrast ? "high contrast" : "usual scheme");
        if (underHighContrast)
            ::SetSysColors(3, elements, highContrast);
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        ASSERT_NE(face, ::GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(shownColour(window(), IDC_LABEL1, 0), face);
        EXPECT_EQ(shownColour(window(), IDC_CHECKBOX1, 1), face);
        // Smoothed letters may not cover a pixel in full: the ink comes near the text colour.
        const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
        for (const int control : {IDC_LABEL1, IDC_CHECKBOX1}) {
            const COLORREF ink = inkOf(window(), control, face);
            EXPECT_LE(distance(ink, text), 48)
                << "control " << control << " writes in " << std::hex << ink << ", not in " << text;
        }
    }
    ::SetSysColors(3, elements, saved);
}

// The show command the shell gets for each window size of the link label.
TEST(ShowCommand, followsTheWindowSize) {
    EXPECT_EQ(nelvane::showCommand(nelvane::wsMaximized), SW_SHOWMAXIMIZED);
    EXPECT_EQ(nelvane::showCommand(nelvane::wsMinimized), SW_SHOWMINIMIZED);
    EXPECT_EQ(nelvane::showCommand(nelvane::wsNormal), SW_SHOWNORMAL);
    EXPECT_EQ(nelvane::showCommand(static_cast<nelvane::TWindowSize>(7)), SW_SHOWNORMAL);
}

// The remembered host's lookup, started before the window: its answer, from
// the resolver's thread, reaches the window through the component's queue.
TEST_F(Form, earlyLookupsAnswerFromItsThreadCompletesAutosOpen) {
    make("[URL]\r\nAuto=1\r\nAddress=early.example\r\n");
    const auto early = std::make_shared<nelvane::EarlyLookup>("early.example");
    form_->adoptEarlyLookup(early);
    activate();
    pump();
    EXPECT_TRUE(opened.empty());
    std::thread([early] { early->finish({0, {"192.0.2.7"}}); }).join();
    ASSERT_TRUE(pumpUntil([] { return !opened.empty(); }));
    EXPECT_EQ(openedTargets(), Pages{"http://192.0.2.7"});
    EXPECT_TRUE(names.asked().empty());
    EXPECT_TRUE(closeTimerRuns());
}

} // namespace
