// What the link label hands to the shell.
#include "link_target.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkTarget, mailAddressGetsMailtoAndPageStaysAsItIs) {
    EXPECT_EQ(nelvane::linkTarget(nelvane::atMail, "x@example.org"), "mailto:x@example.org");
    EXPECT_EQ(nelvane::linkTarget(nelvane::atPage, "http://10.0.0.1"), "http://10.0.0.1");
    EXPECT_EQ(nelvane::linkTarget(nelvane::atPage, ""), "");
}

TEST(ShowCommand, followsTheWindowSize) {
    EXPECT_EQ(nelvane::showCommand(nelvane::wsMaximized), 3);
    EXPECT_EQ(nelvane::showCommand(nelvane::wsMinimized), 2);
    EXPECT_EQ(nelvane::showCommand(nelvane::wsNormal), 1);
    EXPECT_EQ(nelvane::showCommand(static_cast<nelvane::TWindowSize>(7)), 1);
}

} // namespace
