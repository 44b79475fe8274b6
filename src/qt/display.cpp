// Which display the program shows its window on: chosen for this program alone.
#include "display.h"

#include <QGuiApplication>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A DISPLAY left over from an X session that has ended names no server.
bool xServerAnswers() {
    if (environment("DISPLAY").empty())
        return false;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), xcb_disconnect);
    return xcb_connection_has_error(connection.get()) == 0;
}

// The compositor's socket, where the Wayland client library looks for it.
bool waylandCompositorAnswers() {
    if (!environment("WAYLAND_SOCKET").empty())
        return true; // handed over already connected
    const std::string display = environment("WAYLAND_DISPLAY");
    if (display.empty())
        return false;
    std::string path = display;
    if (display.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        path = runtime + '/' + display;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

} // namespace

namespace nelvane {

std::string answeringPlatforms() {
    std::string platforms;
    if (xServerAnswers())
        platforms = "xcb";
    if (waylandCompositorAnswers())
        platforms += platforms.empty() ? "wayland" : ";wayland";
    return platforms;
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace nelvane
