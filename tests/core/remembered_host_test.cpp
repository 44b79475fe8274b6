// The host box's text as the settings file and the lookup see it.
#include "remembered_host.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

TEST(LookupHost, endsAtTheFirstNul) {
    EXPECT_EQ(nelvane::lookupHost("host.example"), "host.example");
    EXPECT_EQ(nelvane::lookupHost("127.0.0.1\0junk"s), "127.0.0.1");
    EXPECT_EQ(nelvane::lookupHost("\0host"s), "");
    EXPECT_EQ(nelvane::lookupHost(""), "");
}

TEST(RememberedHost, keepsTheStoredBytesUntilTheBoxIsEdited) {
    nelvane::RememberedHost host;
    EXPECT_EQ(host.text("typed before any read"), "typed before any read");
    const std::string stored = "caf\xE9\0.invalid"s + std::string(40000, 'h');
    host.shown(stored);
    EXPECT_EQ(host.text("caf\xEF\xBF\xBD"), stored); // the box's lossy copy does not count
    host.edited();
    EXPECT_EQ(host.text("new.example"), "new.example");
    host.shown("again");
    EXPECT_EQ(host.text("whatever the box says"), "again");
}

} // namespace
