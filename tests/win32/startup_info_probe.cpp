// Started by the shell in a test: writes the show command its STARTUPINFO
// holds ("none" when it holds none) to shown_as.txt in %TEMP%, then ends.
#include <windows.h>

#include <fstream>
#include <string>

int main() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoA(&startup);
    char folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetEnvironmentVariableA("TEMP", folder, sizeof folder);
    if (length == 0 || length >= sizeof folder)
        return 1;
    const std::string result = std::string(folder) + "\\shown_as.txt";
    {
        std::ofstream out(result + ".part", std::ios::binary);
        if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0)
            out << startup.wShowWindow;
        else
            out << "none";
    }
    return ::MoveFileExA((result + ".part").c_str(), result.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0
                                                                                                : 1;
}
