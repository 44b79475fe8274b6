// Desktop implementation of shell_open.h: the desktop's URL handler opens the target.
#include "shell_open.h"

#include "text.h"

#include <QDesktopServices>
#include <QUrl>

// X11 and Wayland have no show command to pass on: the opened program places its window itself.
void nelvane::shellOpen(const std::string& target, TWindowSize /*windowSize*/) {
    QDesktopServices::openUrl(QUrl(fromText(target), QUrl::TolerantMode));
}
