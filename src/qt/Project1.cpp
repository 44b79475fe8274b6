// The program's entry: the application, its main window and the event loop.
#include "SDIMAIN.h"

#include "command_line.h"
#include "display.h"
#include "early_lookup.h"
#include "error_text.h"
#include "shell_open_desktop.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt's Wayland client can hang for good as it disconnects (Qt 6.4, and 6.8
// still now and then): it stops its two event threads one after the other,
// and the second may be left waiting on a read prepared for the first, which
// the first quit without. The window is closed and the settings are saved by
// then: the program ends at once and the system closes the connection. A
// sanitizer build checks for leaks first, as it would at exit.
[[noreturn]] void endBeforeWaylandDisconnects(int status) {
#ifdef __SANITIZE_ADDRESS__
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace

int main(int argc, char* argv[]) {
    if (const auto status = nelvane::answerCommandLine(argc, argv))
        return *status;

    // With Auto on, the page waits on the resolver: ask it before anything
    // else, so that its answer comes while the window is being made.
    std::shared_ptr<nelvane::EarlyLookup> early =
        nelvane::EarlyLookup::startForAutoOpen(nelvane::resolveIPv4);

    // A platform the user chose stands; else the displays that answer, X
    // first, where the window can stay on top. The choice goes to Qt as an
    // argument, so the page opener and the browser get the environment as it was.
    std::string platforms;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        platforms = nelvane::answeringPlatforms();
        if (platforms.empty()) {
            std::fputs("nelvane: no display found: no X server answers at DISPLAY, and no "
                       "Wayland compositor at WAYLAND_DISPLAY\n",
                       stderr);
            return 1;
        }
    }

    // The program reads no other command line, so Qt is not handed one either.
    std::string platformOption = "-platform";
    std::vector<char*> qtArgv{argv[0]};
    if (!platforms.empty())
        qtArgv.insert(qtArgv.end(), {platformOption.data(), platforms.data()});
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);
    QApplication Application(qtArgc, qtArgv.data());
    QApplication::setApplicationName(nelvane::applicationTitle);
    // The program sets no URL handlers of its own: its page goes to the
    // desktop's handler without copying the program, as fork would.
    nelvane::openPagesDirectly();

    TForm1 Form1;
    Form1.adoptEarlyLookup(std::move(early));
    Form1.show();
    const int status = QApplication::exec();
    if (nelvane::onWayland())
        endBeforeWaylandDisconnects(status);
    return status;
}
