// The program's entry: the application, its main window and the event loop.
#include "SDIMAIN.h"

#include "early_lookup.h"
#include "error_text.h"

#include <QApplication>

namespace {

// Wayland lets no program keep its window on top or place it; where an X
// server is reachable too, the window goes there.
void preferX11OverWayland() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace

int main(int /*argc*/, char* argv[]) {
    // With Auto on, the page waits on the resolver: ask it before anything else,
    // so that its answer comes while the window is being made.
    std::shared_ptr<EarlyLookup> early = EarlyLookup::startForAutoOpen(resolveIPv4);

    preferX11OverWayland();
    // The program reads no command line, so Qt is not handed one either.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication Application(qtArgc, qtArgv);
    QApplication::setApplicationName(nelvane::applicationTitle);

    TForm1 Form1;
    Form1.adoptEarlyLookup(std::move(early));
    Form1.show();
    return QApplication::exec();
}
