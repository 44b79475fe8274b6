// The main window: type a host, press Open, and its page opens by the host's address.
#pragma once

#include "hyperlink.h"
#include "remembered_host.h"
#include "text_size.h"
#include "wsocket.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class TForm1 {
public:
    // Creates the window from its dialog resource, hidden. Throws on failure.
    explicit TForm1(HINSTANCE instance);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    ~TForm1();

    HWND handle() const { return window_; }

    void BitBtn1Click();
    void WSocket1DnsLookupDone(TWSocket* Sender, std::uint16_t Error);
    void Timer1Timer();
    void FormActivate();
    void FormClose();

    // The remembered host's lookup, started before the window: the first Open
    // of that host takes it over.
    void adoptEarlyLookup(std::shared_ptr<EarlyLookup> lookup);
    // Names are asked of this resolver instead of the sockets: the tests' seam.
    void setResolver(Resolver resolver) { WSocket1->setResolver(std::move(resolver)); }

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onActivate(WORD state);
    void onCommand(WORD control, WORD notification);
    void keepHostBoxToOneLine();
    void onClose();
    HBRUSH onStaticColor(HDC context, HWND control);
    std::string hostText() const;
    void onDpiChanged(UINT dpi, const RECT& suggested);
    void onSettingChange();
    void layOut(UINT dpi);

    HFONT dialogFont_ = nullptr; // the resource's, the dialog's own
    FontHandle font_;            // the controls' font at the user's text size; outlives them
    int textPercent_ = 100;
    HWND window_ = nullptr;
    std::unique_ptr<TWSocket> WSocket1;
    Thyperlink openurl;
    nelvane::RememberedHost rememberedHost_;
    bool timerRunning_ = false;
    bool activated_ = false;
};
