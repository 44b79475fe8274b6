// A DLL planted beside the program under another DLL's name: once loaded, it
// writes where it was loaded from into a file of its own path plus ".ran" and
// ends the process. It imports kernel32 only, and has no C runtime.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID /*reserved*/) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    char path[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    lstrcpyA(path + length, ".ran");
    const HANDLE file =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written;
        WriteFile(file, path, length, &written, nullptr);
        CloseHandle(file);
    }
    TerminateProcess(GetCurrentProcess(), 86);
    return FALSE;
}
