// Desktop implementation of shell_open.h: the desktop's URL handler opens the target.
#include "shell_open_desktop.h"

#include "shell_open.h"
#include "text.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX names no header

namespace {

bool directly = false;

// xdg-open where QDesktopServices would start it for URL, as its X11
// integration chooses: the first launcher it looks for, unless a sandbox's
// portal is to open the page. Empty where Qt would do anything else.
QString directHandler(const QUrl& url) {
    if (!directly || QGuiApplication::platformName() != QLatin1String("xcb") ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    if (QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP"))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

// Starts HANDLER on URL as Qt's detached start does: this program's
// environment and signal dispositions, in a session of its own. vfork, as
// Qt's own starts use where they can, does not copy this program's memory map
// as fork does; the child only calls setsid and execve before it is another
// program. Its end is waited for on a thread of its own.
bool spawn(const QString& handler, const QByteArray& url) {
    QByteArray program = QFile::encodeName(handler);
    QByteArray argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    volatile int failure = 0; // the child's errno, seen here: vfork shares the memory
    // NOLINTNEXTLINE(bugprone-unsafe-functions): the child only calls setsid and execve
    const pid_t child = ::vfork();
    if (child == 0) {
        ::setsid();
        ::execve(argv[0], argv, environ);
        failure = errno;
        ::_exit(127);
    }
    if (child < 0)
        return false;
    if (failure != 0) {
        ::waitpid(child, nullptr, 0);
        return false;
    }
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace

void nelvane::openPagesDirectly() {
    directly = true;
}

// X11 and Wayland have no show command to pass on: the opened program places its window itself.
void nelvane::shellOpen(const std::string& target, TWindowSize /*windowSize*/) {
    const QUrl url(fromText(target), QUrl::TolerantMode);
    if (url.isValid()) {
        const QString handler = directHandler(url);
        if (!handler.isEmpty() && spawn(handler, url.toEncoded()))
            return;
    }
    QDesktopServices::openUrl(url);
}
