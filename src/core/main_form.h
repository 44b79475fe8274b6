// The main window's behaviour, shared by both programs: what its handlers do,
// against the controls each front end implements.
#pragma once

#include "lookup.h"
#include "remembered_host.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

namespace nelvane {

// The window's controls as the behaviour sees them.
class FormView {
public:
    virtual ~FormView() = default;
    // The host box's text in the system's 8-bit encoding.
    virtual std::string hostBoxText() const = 0;
    // Shows the bytes the settings file holds; the box notifies its change.
    virtual void showHost(const std::string& bytes) = 0;
    virtual bool autoChecked() const = 0;
    virtual void checkAuto(bool checked) = 0;
    // Clicks Open as the user would, through the toolkit.
    virtual void clickOpen() = 0;
    // Opens a page through the link label, as its click would.
    virtual void openPage(const std::string& url) = 0;
    // Closes the window as its close button would.
    virtual void closeWindow() = 0;
};

// The countdown to the window's close; its end comes to MainForm::countdownEnded.
class Countdown {
public:
    virtual ~Countdown() = default;
    virtual void start(std::chrono::milliseconds delay) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// Where the host and the Auto flag are kept between runs. Each call throws
// FileError when the settings file cannot be read or written.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string readHost() = 0;
    virtual bool readAutoOpen() = 0;
    virtual void write(const std::string& host, bool autoOpen) = 0;
};

// The settings file in the temporary directory, found anew at every call.
class SettingsFile : public SettingsStore {
public:
    std::string readHost() override;
    bool readAutoOpen() override;
    void write(const std::string& host, bool autoOpen) override;
};

class MainForm {
public:
    MainForm(FormView& view, SettingsStore& settings, Lookup& lookup, Countdown& countdown)
        : view_(view), settings_(settings), lookup_(lookup), countdown_(countdown) {}

    // True at the first activation only, whose work (activate) follows.
    bool firstActivation() { return !std::exchange(activated_, true); }
    // FormActivate: the settings read into the controls, and Auto's Open.
    void activate();
    // BitBtn1Click: the host's lookup. Throws ESocketException.
    void open();
    // The host box changed, by the user or by the program.
    void hostEdited() { rememberedHost_.edited(); }
    // WSocket1DnsLookupDone: the first address's page, and the countdown.
    void lookupDone(std::uint16_t error);
    // Timer1Timer.
    void countdownEnded() { view_.closeWindow(); }
    // FormClose: no answer opens a page any more, and the controls are saved.
    void close();

private:
    std::string host() const { return rememberedHost_.text(view_.hostBoxText()); }

    FormView& view_;
    SettingsStore& settings_;
    Lookup& lookup_;
    Countdown& countdown_;
    RememberedHost rememberedHost_;
    bool activated_ = false;
};

} // namespace nelvane
