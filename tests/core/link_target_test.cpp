// What the link label hands to the shell.
#include "link_target.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkTarget, mailAddressGetsMailtoAndPageStaysAsItIs) {
    EXPECT_EQ(nelvane::linkTarget(nelvane::atMail, "x@example.org"), "mailto:x@example.org");
    EXPECT_EQ(nelvane::linkTarget(nelvane::atPage, "http://10.0.0.1"), "http://10.0.0.1");
    EXPECT_EQ(nelvane::linkTarget(nelvane::atPage, ""), "");
}

} // namespace
