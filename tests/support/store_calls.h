// Short forms of settings store calls for the tests, and the message of a call that fails.
#pragma once

#include "file_store.h"
#include "tools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace nelvane::testing {

inline constexpr std::uint8_t readMode = 1;
inline constexpr std::uint8_t writeMode = 0;

inline std::string readKey(const std::string& path, const std::string& key) {
    std::string value;
    IniReadWrite(path, "URL", key, "0", readMode, value);
    return value;
}

inline void writeKey(const std::string& path, const std::string& key, const std::string& value) {
    std::string unused;
    IniReadWrite(path, "URL", key, value, writeMode, unused);
}

// What the FileError of call says; a call that does not fail is a test failure.
inline std::string messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const FileError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no FileError";
    return {};
}

} // namespace nelvane::testing
