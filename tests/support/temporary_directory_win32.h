// The temporary directory of a Windows program under test, and with it its
// settings file, is the test's own while this lives.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& path) {
        for (const char* name : {"TMP", "TEMP"}) {
            char value[MAX_PATH + 1] = {};
            const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof value);
            saved_.emplace_back(name, length > 0 && length < sizeof value ? value : "");
            ::SetEnvironmentVariableA(name, path.c_str());
        }
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        for (const auto& [name, value] : saved_)
            ::SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};
