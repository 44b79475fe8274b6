// The program's entry: the application, its main window and the event loop.
#include "SDIMAIN.h"

#include "command_line.h"
#include "display.h"
#include "early_lookup.h"
#include "error_text.h"

#include <QApplication>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    if (const auto status = nelvane::answerCommandLine(argc, argv))
        return *status;

    // With Auto on, the page waits on the resolver: ask it before anything
    // else, so that its answer comes while the window is being made.
    std::shared_ptr<EarlyLookup> early = EarlyLookup::startForAutoOpen(resolveIPv4);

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

    TForm1 Form1;
    Form1.adoptEarlyLookup(std::move(early));
    Form1.show();
    return QApplication::exec();
}
