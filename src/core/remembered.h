// The host and the Auto flag kept between runs in the settings file.
#pragma once

#include <optional>
#include <string>

namespace nelvane {

// "nelvane.ini" in the temporary directory. Throws FileError when the system
// gives no temporary directory.
std::string settingsFilePath();
std::string settingsFilePathIn(const std::string& temporaryDirectory);

std::string readRememberedHost(const std::string& settingsPath);
bool readAutoOpen(const std::string& settingsPath);
void writeRememberedHost(const std::string& settingsPath, const std::string& host);
void writeAutoOpen(const std::string& settingsPath, bool autoOpen);

// The host that Auto will open at the first activation and that needs the
// resolver: Auto exactly "1" and a remembered host that is no dotted-decimal
// address. Read-only and silent: creates nothing, and any failure is none.
std::optional<std::string> autoOpenHostToResolve(const std::string& settingsPath);

} // namespace nelvane
