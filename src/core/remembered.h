// The host and the Auto flag kept between runs in the settings file.
#pragma once

#include <string>

namespace nelvane {

// "nelvane.ini" in the temporary directory.
std::string settingsFilePath();

std::string readRememberedHost(const std::string& settingsPath);
bool readAutoOpen(const std::string& settingsPath);
void writeRememberedHost(const std::string& settingsPath, const std::string& host);
void writeAutoOpen(const std::string& settingsPath, bool autoOpen);

} // namespace nelvane
