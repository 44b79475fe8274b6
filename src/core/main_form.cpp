// The main window's behaviour, shared by both programs.
#include "main_form.h"

#include "main_window.h"
#include "remembered.h"

namespace nelvane {

std::string SettingsFile::readHost() {
    return readRememberedHost(settingsFilePath());
}

bool SettingsFile::readAutoOpen() {
    return nelvane::readAutoOpen(settingsFilePath());
}

void SettingsFile::write(const std::string& host, bool autoOpen) {
    const std::string path = settingsFilePath();
    writeRememberedHost(path, host);
    writeAutoOpen(path, autoOpen);
}

void MainForm::activate() {
    std::string host = settings_.readHost();
    view_.showHost(host); // its change notification comes before the host is marked as shown
    rememberedHost_.shown(std::move(host));
    view_.checkAuto(settings_.readAutoOpen());
    if (view_.autoChecked())
        view_.clickOpen();
}

void MainForm::open() {
    lookup_.start(host());
}

void MainForm::lookupDone(std::uint16_t error) {
    if (error == 0)
        view_.openPage(pageUrl(lookup_.addresses().front()));
    // Counts from the first completion only: a running countdown is not restarted.
    if (!countdown_.running())
        countdown_.start(std::chrono::milliseconds(closeDelayMs));
}

void MainForm::close() {
    lookup_.cancel(); // an answer arriving now opens no page
    countdown_.stop();
    settings_.write(host(), view_.autoChecked());
}

} // namespace nelvane
