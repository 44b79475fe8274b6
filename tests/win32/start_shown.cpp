// Starts a program as a shortcut or "start /min" would, with a show command in
// its STARTUPINFO, and waits for it: exits with its exit status.
// Usage: start_shown.exe SHOW_COMMAND PROGRAM
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(std::atoi(argv[1]));
    std::string commandLine = std::string("\"") + argv[2] + "\"";
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &started))
        return 3;
    const std::unique_ptr<void, decltype(&::CloseHandle)> thread(started.hThread, ::CloseHandle);
    const std::unique_ptr<void, decltype(&::CloseHandle)> process(started.hProcess, ::CloseHandle);
    ::WaitForSingleObject(process.get(), INFINITE);
    DWORD status = 4;
    ::GetExitCodeProcess(process.get(), &status);
    return static_cast<int>(status);
}
