// Every DLL loaded by name comes from the system folder, never from the folder the
// program was unpacked into (a download folder may hold a planted one).
#include <windows.h>

#include <ntsecapi.h> // RtlGenRandom, after windows.h, which it needs

// The stack protector's guard (GCC's libssp). Its own start-up code sets it
// from the crypto provider, which loads three DLLs, unless it is set already.
extern "C" void* __stack_chk_guard;

namespace {

// A TLS callback: the loader calls it once the imports are loaded and before
// the C runtime's start-up, whose constructors may load DLLs. It sets the
// guard, so it has none of its own: the guard changes while it runs.
[[gnu::no_stack_protector]] void NTAPI loadFromSystemFolderOnly(PVOID /*module*/, DWORD reason,
                                                                PVOID /*reserved*/) {
    if (reason != DLL_PROCESS_ATTACH)
        return;
    // Windows 7 has it only with KB2533623: looked up, so that the program starts without.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories =
        reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDefaultDllDirectories == nullptr ||
        !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        ::SetDllDirectoryA(""); // at least not the current directory

    void* guard = nullptr;
    if (::RtlGenRandom(&guard, sizeof guard) && guard != nullptr)
        __stack_chk_guard = guard;
}

// Among the TLS callbacks, before the C runtime's own (.CRT$XLC).
[[gnu::section(".CRT$XLB"), gnu::used]] const PIMAGE_TLS_CALLBACK systemDllsOnly =
    loadFromSystemFolderOnly;

} // namespace
