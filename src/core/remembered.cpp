// The host and the Auto flag kept between runs in the settings file.
#include "remembered.h"

#include "dotted_address.h"
#include "file_store.h"
#include "remembered_host.h"
#include "tools.h"

namespace nelvane {

namespace {
constexpr const char* section = "URL";
constexpr const char* hostKey = "Address";
constexpr const char* autoKey = "Auto";
constexpr std::uint8_t readMode = 1;
constexpr std::uint8_t writeMode = 0;
} // namespace

std::string settingsFilePath() {
    return settingsFilePathIn(GetTempDir());
}

// The separator is added even though the directory ends in one: the file has
// always lived at this exact path. Without a directory that path would be the
// root of the drive, which is no place for one user's settings.
std::string settingsFilePathIn(const std::string& temporaryDirectory) {
    std::string path = temporaryDirectory + pathSeparator + "nelvane.ini";
    if (temporaryDirectory.empty())
        throw cannotCreate(path, "The system gives no temporary directory.");
    return path;
}

std::string readRememberedHost(const std::string& settingsPath) {
    std::string host;
    IniReadWrite(settingsPath, section, hostKey, "", readMode, host);
    return host;
}

bool readAutoOpen(const std::string& settingsPath) {
    std::string flag;
    IniReadWrite(settingsPath, section, autoKey, "0", readMode, flag);
    return flag == "1";
}

void writeRememberedHost(const std::string& settingsPath, const std::string& host) {
    std::string unused;
    IniReadWrite(settingsPath, section, hostKey, host, writeMode, unused);
}

void writeAutoOpen(const std::string& settingsPath, bool autoOpen) {
    std::string unused;
    IniReadWrite(settingsPath, section, autoKey, autoOpen ? "1" : "0", writeMode, unused);
}

std::optional<std::string> autoOpenHostToResolve(const std::string& settingsPath) {
    try {
        const auto values = IniPeekValues(settingsPath, section, {autoKey, hostKey});
        const std::optional<std::string>& autoOpen = values[0];
        const std::optional<std::string>& stored = values[1];
        if (autoOpen != "1" || !stored || IsBlankValue(*stored))
            return std::nullopt;
        std::string host = lookupHost(*stored);
        if (host.empty() || dottedDecimalAddress(host))
            return std::nullopt;
        return host;
    } catch (const std::exception&) {
        return std::nullopt; // FormActivate meets the same failure, and shows it
    }
}

} // namespace nelvane
