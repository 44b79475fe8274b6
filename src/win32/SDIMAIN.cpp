// The main window: type a host, press Open, and its page opens by the host's address.
#include "SDIMAIN.h"

#include "accessible_description.h"
#include "error_box.h"
#include "main_window.h"
#include "one_line.h"
#include "resource.h"
#include "text_size.h"
#include "window_text.h"

#include <stdexcept>

namespace {

constexpr UINT_PTR timer1Id = 1;
// Posted at the first activation, so that the window is on screen before its
// handler can show an error box over it.
constexpr UINT firstActivationMessage = WM_APP + 1;

std::string controlText(HWND dialog, int control) {
    return windowText(::GetDlgItem(dialog, control));
}

bool isChecked(HWND dialog, int control) {
    return ::IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

// Each placed control's identifier in the dialog resource.
int controlId(nelvane::FormControl control) {
    switch (control) {
    case nelvane::FormControl::label1:
        return IDC_LABEL1;
    case nelvane::FormControl::openurl:
        return IDC_OPENURL;
    case nelvane::FormControl::edit1:
        return IDC_EDIT1;
    case nelvane::FormControl::bitBtn1:
        return IDC_BITBTN1;
    case nelvane::FormControl::checkBox1:
        return IDC_CHECKBOX1;
    }
    throw std::logic_error("a control the dialog does not have");
}

// The window's pixel density; Windows 7 has only the system's.
UINT windowDpi(HWND window) {
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        reinterpret_cast<GetDpiForWindow>(reinterpret_cast<void (*)()>(
            ::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr)
        return getDpiForWindow(window);
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

bool highContrast() {
    HIGHCONTRASTA scheme{};
    scheme.cbSize = sizeof scheme;
    return ::SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof scheme, &scheme, 0) != FALSE &&
           (scheme.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// What a screen reader says after the names the labels give.
void describeControls(HWND dialog) {
    setAccessibleDescription(::GetDlgItem(dialog, IDC_EDIT1), L"host name of the site to open");
    setAccessibleDescription(::GetDlgItem(dialog, IDC_CHECKBOX1),
                             L"open the remembered host at every start");
}

// Each control at its place in the layout. The dialog resource's own units
// follow its font's face, which differs between systems: this follows only its size.
void placeControls(HWND dialog, int percent, UINT dpi, HFONT font) {
    for (const auto& [control, unscaled] : nelvane::placedControls) {
        const HWND window = ::GetDlgItem(dialog, controlId(control));
        if (font != nullptr)
            ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const nelvane::ControlPlace place =
            nelvane::scaledPlace(unscaled, percent, static_cast<int>(dpi));
        ::MoveWindow(window, place.left, place.top, place.width, place.height, TRUE);
    }
}

// The frame around a client area of SIZE at the window's density: the frame's
// metrics are the density's, not the system's, where the system can say them
// (Windows 10 1607 on).
RECT frameAround(HWND window, SIZE size, UINT dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame{0, 0, size.cx, size.cy};
    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE));
    if (adjustForDpi != nullptr)
        adjustForDpi(&frame, style, FALSE, exStyle, dpi);
    else
        ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return frame;
}

SIZE clientSizeAt(int percent, UINT dpi) {
    return {nelvane::scaledLength(nelvane::clientWidth, percent, static_cast<int>(dpi)),
            nelvane::scaledLength(nelvane::clientHeight, percent, static_cast<int>(dpi))};
}

// Gives the window the frame for its client size at PERCENT and DPI, its
// frame's middle at AROUND's. Where the frame the system draws is not the one
// it said (a density it does not show the window at), the frame is mended by
// the difference, so that the client area comes out exact.
void sizeAround(HWND window, int percent, UINT dpi, const RECT& around) {
    const SIZE client = clientSizeAt(percent, dpi);
    RECT frame = frameAround(window, client, dpi);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const nelvane::Box place = nelvane::centredOn(
            {around.left, around.top, around.right - around.left, around.bottom - around.top},
            frame.right - frame.left, frame.bottom - frame.top);
        ::SetWindowPos(window, nullptr, place.left, place.top, place.width, place.height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        RECT shown{};
        ::GetClientRect(window, &shown);
        if (shown.right == client.cx && shown.bottom == client.cy)
            return;
        frame.right += client.cx - shown.right;
        frame.bottom += client.cy - shown.bottom;
    }
}

// The client area at its size for the text size and the window's density,
// centred on the desktop's work area.
void sizeAndCentre(HWND dialog, int percent, UINT dpi) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    sizeAround(dialog, percent, dpi, monitor.rcWork);
}

} // namespace

TForm1::TForm1(HINSTANCE instance) : WSocket1(std::make_unique<TWSocket>(instance)) {
    WSocket1->OnDnsLookupDone = [this](TWSocket* Sender, std::uint16_t Error) {
        runHandler([&] { WSocket1DnsLookupDone(Sender, Error); });
    };
    window_ = ::CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_FORM1), nullptr, dialogProc,
                                   reinterpret_cast<LPARAM>(this));
    if (window_ == nullptr)
        throw std::runtime_error("Cannot create the main window");
}

TForm1::~TForm1() {
    if (window_ != nullptr)
        ::DestroyWindow(window_);
}

void TForm1::BitBtn1Click() {
    form_.open();
}

void TForm1::WSocket1DnsLookupDone(TWSocket* /*Sender*/, std::uint16_t Error) {
    form_.lookupDone(Error);
}

void TForm1::adoptEarlyLookup(std::shared_ptr<nelvane::EarlyLookup> lookup) {
    WSocket1->adoptEarlyLookup(std::move(lookup));
}

void TForm1::Timer1Timer() {
    form_.countdownEnded();
}

void TForm1::FormActivate() {
    form_.activate();
}

void TForm1::FormClose() {
    form_.close();
}

std::string TForm1::hostBoxText() const {
    return controlText(window_, IDC_EDIT1);
}

void TForm1::showHost(const std::string& bytes) {
    ::SetDlgItemTextA(window_, IDC_EDIT1, bytes.c_str()); // as far as a NUL: the box ends there
}

bool TForm1::autoChecked() const {
    return isChecked(window_, IDC_CHECKBOX1);
}

void TForm1::checkAuto(bool checked) {
    ::CheckDlgButton(window_, IDC_CHECKBOX1, checked ? BST_CHECKED : BST_UNCHECKED);
}

void TForm1::clickOpen() {
    ::SendDlgItemMessageA(window_, IDC_BITBTN1, BM_CLICK, 0, 0);
}

void TForm1::openPage(const std::string& url) {
    openurl.setAddress(url);
    openurl.OpenAddress();
}

void TForm1::closeWindow() {
    ::SendMessageA(window_, WM_CLOSE, 0, 0);
}

void TForm1::CloseTimer::start(std::chrono::milliseconds delay) {
    running_ = ::SetTimer(window_, timer1Id, static_cast<UINT>(delay.count()), nullptr) != 0;
}

void TForm1::CloseTimer::stop() {
    ::KillTimer(window_, timer1Id);
    running_ = false;
}

// A Windows edit box cuts a paste at a line break that has an LF, but keeps a
// lone CR and what follows it: the one rule of both programs applies.
void TForm1::keepHostBoxToOneLine() {
    const HWND box = ::GetDlgItem(window_, IDC_EDIT1);
    std::string text = windowText(box);
    DWORD selectionEnd = 0;
    ::SendMessageA(box, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selectionEnd));
    std::size_t caret = selectionEnd;
    if (!nelvane::keepFirstLine(text, caret))
        return;
    ::SetWindowTextA(box, text.c_str()); // notifies again, with one line
    ::SendMessageA(box, EM_SETSEL, caret, static_cast<LPARAM>(caret));
}

void TForm1::onActivate(WORD state) {
    if (state == WA_INACTIVE || !form_.firstActivation())
        return;
    ::PostMessageA(window_, firstActivationMessage, 0, 0);
}

void TForm1::onCommand(WORD control, WORD notification) {
    if (control == IDC_BITBTN1 && notification == BN_CLICKED)
        runHandler([this] { BitBtn1Click(); });
    // Sent for the program's own changes too: FormActivate marks its text as shown after.
    if (control == IDC_EDIT1 && notification == EN_CHANGE) {
        form_.hostEdited();
        keepHostBoxToOneLine();
    }
    // Enter and Escape (IDOK, IDCANCEL) do nothing: Open is not the default button.
}

// A close that cannot save still closes: the error is shown once, and the
// settings file keeps what it had.
void TForm1::onClose() {
    runHandler([this] { FormClose(); });
    ::DestroyWindow(window_);
}

// Every label and the check box in the face's colours, whatever the scheme;
// the link in blue, or in the scheme's link colour under high contrast.
HBRUSH TForm1::onStaticColor(HDC context, HWND control) {
    ::SetBkColor(context, ::GetSysColor(COLOR_BTNFACE));
    ::SetTextColor(context, ::GetSysColor(COLOR_BTNTEXT));
    if (control == openurl.handle())
        ::SetTextColor(context, highContrast() ? ::GetSysColor(COLOR_HOTLIGHT) : RGB(0, 0, 255));
    return ::GetSysColorBrush(COLOR_BTNFACE);
}

// Moved to a display of another density: the system suggests where the new
// frame goes; its size is the one around the client area at that density and
// the user's text size.
void TForm1::onDpiChanged(UINT dpi, const RECT& suggested) {
    layOut(dpi);
    sizeAround(window_, textPercent_, dpi, suggested);
}

// The user's text size changed while the window is open: the window grows or
// shrinks about its middle. The host box keeps its text, caret and selection.
void TForm1::onSettingChange() {
    const int percent = userTextPercent();
    if (percent == textPercent_)
        return;
    textPercent_ = percent;
    const UINT dpi = windowDpi(window_);
    layOut(dpi);
    RECT frame{};
    ::GetWindowRect(window_, &frame);
    sizeAround(window_, textPercent_, dpi, frame);
}

// Each control at its place and in the form's font, for the text size and DPI.
void TForm1::layOut(UINT dpi) {
    FontHandle font = formFont(dialogFont_, textPercent_, dpi);
    placeControls(window_, textPercent_, dpi, font.get());
    if (font)
        font_ = std::move(font); // the controls no longer use the one before
}

INT_PTR TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        onActivate(LOWORD(wParam));
        return FALSE;
    case firstActivationMessage:
        runHandler([this] { FormActivate(); });
        if (window_ != nullptr)
            describeControls(window_); // after the page request Auto may have made: it can wait
        return TRUE;
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_TIMER:
        if (wParam == timer1Id)
            runHandler([this] { Timer1Timer(); });
        return TRUE;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(
            onStaticColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_CLOSE:
        onClose();
        return TRUE;
    case WM_SETTINGCHANGE:
        onSettingChange();
        return FALSE; // the dialog's own handling goes on
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return TRUE;
    case WM_DESTROY:
        setErrorBoxOwner(nullptr);
        window_ = nullptr;
        ::PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK TForm1::dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* form = reinterpret_cast<TForm1*>(lParam);
        ::SetWindowLongPtrA(window, DWLP_USER, lParam);
        form->window_ = window;
        setErrorBoxOwner(window);
        form->openurl.attach(::GetDlgItem(window, IDC_OPENURL));
        // One line of any length, as the settings file holds it.
        ::SendDlgItemMessageA(window, IDC_EDIT1, EM_SETLIMITTEXT, 0, 0);
        form->dialogFont_ = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
        form->textPercent_ = userTextPercent();
        const UINT dpi = windowDpi(window);
        form->layOut(dpi);
        sizeAndCentre(window, form->textPercent_, dpi);
        // No focus yet: setting it would activate the hidden window, whatever show
        // command the start asks for. The first activation gives it to the first
        // control in tab order, the host box (the dialog's own WM_ACTIVATE handling).
        return FALSE;
    }
    auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrA(window, DWLP_USER));
    return form != nullptr ? form->onMessage(message, wParam, lParam) : FALSE;
}
