// The options every Linux program answers without a display: --help and --version.
#include "command_line.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* help =
    "Usage: nelvane [--help | --version]\n"
    "Opens a web site by the IP address of its host: type a host name into the\n"
    "window and press Open. With Auto checked, the next start opens the remembered\n"
    "host's page by itself. The host and Auto are kept in $TMPDIR/nelvane.ini\n"
    "(/tmp/nelvane.ini without TMPDIR).\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

} // namespace

namespace nelvane {

std::optional<int> answerCommandLine(int argc, const char* const argv[]) {
    // Starts past the program's name. The first option recognised decides: "--version --help"
    // prints only the version, and "-x --help" still prints the help.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::fputs(help, stdout);
            // Output to a file or pipe may sit in the buffer until now, so flushing here lets a
            // failed write, such as on a full disk, give status 1.
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (argument == "--version") {
            // NELVANE_VERSION must be a string literal, as it is joined to its neighbours at
            // compile time.
            std::fputs("nelvane " NELVANE_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    return std::nullopt;
}

} // namespace nelvane
