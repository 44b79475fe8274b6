// The main window: type a host, press Open, and its page opens by the host's address.
#pragma once

#include "wsocket.h"

#include "hyperlink.h"
#include "main_form.h"
#include "text_size.h"

#include <windows.h>

#include <chrono>

#include <cstdint>
#include <memory>
#include <string>

class TForm1 : public nelvane::FormView {
public:
    // Creates the window from its dialog resource, hidden. Throws on failure.
    explicit TForm1(HINSTANCE instance);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    ~TForm1() override;

    HWND handle() const { return window_; }

    void BitBtn1Click();
    void WSocket1DnsLookupDone(TWSocket* Sender, std::uint16_t Error);
    void Timer1Timer();
    void FormActivate();
    void FormClose();

    // The remembered host's lookup, started before the window: the first Open
    // of that host takes it over.
    void adoptEarlyLookup(std::shared_ptr<nelvane::EarlyLookup> lookup);
    // Names are resolved by NAMES instead of the sockets: the tests' seam.
    void resolveNamesBy(nelvane::NameResolution& names) { WSocket1->resolveNamesBy(names); }

private:
    // The controls, as the window's behaviour sees them.
    std::string hostBoxText() const override;
    void showHost(const std::string& bytes) override;
    bool autoChecked() const override;
    void checkAuto(bool checked) override;
    void clickOpen() override;
    void openPage(const std::string& url) override;
    void closeWindow() override;
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onActivate(WORD state);
    void onCommand(WORD control, WORD notification);
    void keepHostBoxToOneLine();
    void onClose();
    HBRUSH onStaticColor(HDC context, HWND control);
    void onDpiChanged(UINT dpi, const RECT& suggested);
    void onSettingChange();
    void layOut(UINT dpi);

    HFONT dialogFont_ = nullptr; // the resource's, the dialog's own
    FontHandle font_;            // the controls' font at the user's text size; outlives them
    int textPercent_ = 100;
    HWND window_ = nullptr;
    std::unique_ptr<TWSocket> WSocket1;
    Thyperlink openurl;
    // The countdown: the window's close timer.
    class CloseTimer : public nelvane::Countdown {
    public:
        explicit CloseTimer(const HWND& window) : window_(window) {}
        void start(std::chrono::milliseconds delay) override;
        void stop() override;
        bool running() const override { return running_; }

    private:
        const HWND& window_;
        bool running_ = false;
    };
    CloseTimer Timer1{window_};
    nelvane::SettingsFile settings_;
    nelvane::MainForm form_{*this, settings_, WSocket1->lookup(), Timer1};
};
