// The opener's own side, with the system's shell: the program it opens is
// started with the show command for the window size asked, as a page's
// browser is. The opened program is a probe that writes what it was given.
#include "message_pump_win32.h"
#include "scratch_dir.h"
#include "shell_open.h"
#include "temporary_directory_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string besideThisProgram(const char* name) {
    char path[MAX_PATH + 1] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return (std::filesystem::path(path).parent_path() / name).string();
}

class ShellOpen : public ::testing::Test {
protected:
    // What the probe, opened at WINDOWSIZE, says it was started with.
    std::string shownAs(nelvane::TWindowSize windowSize) {
        const std::string result = dir_.file("shown_as.txt");
        std::filesystem::remove(result);
        nelvane::shellOpen(probe_, windowSize);
        if (!nelvane::testing::pumpUntil([&] { return std::filesystem::exists(result); },
                                         nelvane::testing::dispatchQueued))
            return "nothing: the probe never ran";
        return nelvane::testing::readBytes(result);
    }

    nelvane::testing::ScratchDir dir_;
    TemporaryDirectory temporaryDirectory_{dir_.path().string()}; // the probe's, inherited
    const std::string probe_ = besideThisProgram("startup_info_probe.exe");
};

TEST_F(ShellOpen, theOpenedProgramIsShownAtTheWindowSizeAsked) {
    EXPECT_EQ(shownAs(nelvane::wsNormal), std::to_string(SW_SHOWNORMAL));
    EXPECT_EQ(shownAs(nelvane::wsMaximized), std::to_string(SW_SHOWMAXIMIZED));
    EXPECT_EQ(shownAs(nelvane::wsMinimized), std::to_string(SW_SHOWMINIMIZED));
}

} // namespace
