// The main window: type a host, press Open, and its page opens by the host's address.
#pragma once

#include "main_form.h"
#include "screen_reader_arrival.h"
#include "ui_SDIMAIN.h"
#include "window_frame.h"

#include <QWidget>

#include <memory>

class QTimer;
class TWSocket;

class TForm1 : public QWidget, private nelvane::FormView, private nelvane::Countdown {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    void BitBtn1Click();
    void WSocket1DnsLookupDone(QObject* Sender, quint16 Error);
    void Timer1Timer();
    void FormActivate();
    void FormClose();

    // The remembered host's lookup, started before the window: the first
    // Open of that host takes it over.
    void adoptEarlyLookup(std::shared_ptr<nelvane::EarlyLookup> lookup);

    // Where the desktop need not activate a new window (Wayland), the first
    // activation's work runs once the window is on screen, activated or not.
    void setStartsWhenExposed(bool startsWhenExposed) { startsWhenExposed_ = startsWhenExposed; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls, as the window's behaviour sees them.
    std::string hostBoxText() const override;
    void showHost(const std::string& bytes) override;
    bool autoChecked() const override;
    void checkAuto(bool checked) override;
    void clickOpen() override;
    void openPage(const std::string& url) override;
    void closeWindow() override;
    // The countdown, Timer1.
    void start(std::chrono::milliseconds delay) override;
    void stop() override;
    bool running() const override;

    void firstActivation();
    void centreOnDesktop();
    void centreFrame(const nelvane::WindowFrame& frame);
    void followTextSize();
    void layOut();
    void askToBeNormal();

    Ui::TForm1 ui_;
    TWSocket* WSocket1;
    QTimer* Timer1;
    nelvane::SettingsFile settings_;
    nelvane::MainForm form_;
    bool shown_ = false;
    bool startsWhenExposed_;
    bool holdsItsSize_;
    double textPercent_;
    nelvane::ScreenReaderArrival screenReaderArrival_{*this};
};
