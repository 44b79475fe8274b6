// Reads a window as a screen reader does, through MSAA: the window and each
// child window's client object that is visible. The window is the visible
// top-level one whose title is TITLE or matches it (a regular expression); the
// reader waits for it and fails naming the windows it found instead.
// Usage: accessible_tree.exe TITLE
// Prints one line an object: ROLE | NAME | DESCRIPTION | STATES, waiting up
// to 20 s for the window.
// Usage: accessible_tree.exe --texts TITLE MS
// Prints what a screen reader reads out: each object's name and value, one a
// line; waits up to MS milliseconds for the window.
// Usage: accessible_tree.exe --press TITLE NAME MS
// Does the default action of the visible object named NAME (a push button's
// "Press"), as a screen reader's user does; fails naming the objects there
// when there is none, and with the system's text when the action fails.
// The caller sees the action arrive by what it does (a box that closes).
#include <windows.h>

#include <objbase.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text) {
    if (text == nullptr)
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(bytes.empty() ? 0 : bytes.size() - 1);
    return bytes;
}

// A BSTR property of the object itself, as UTF-8.
template <typename Getter> std::string textOf(IAccessible* object, Getter getter) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if ((object->*getter)(self, &text) != S_OK)
        return {};
    std::string result = utf8(text);
    ::SysFreeString(text);
    return result;
}

long numberOf(IAccessible* object,
              HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, VARIANT*)) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT value{};
    if ((object->*getter)(self, &value) != S_OK || value.vt != VT_I4)
        return 0;
    return value.lVal;
}

// What a line prints of an object: its state, and the object itself.
using Printer = void (*)(IAccessible* object, long state);

// Prints a window's client object with PRINTER; false when it has none or
// it is not visible. The interface asked for by its own id: mingw-w64's
// IID_IAccessible, a data import of oleacc, links to the import's thunk in the
// 64-bit build, and Wine finds no interface of that id.
bool printVisible(HWND window, Printer printer) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                            __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object))))
        return false;
    const long state = numberOf(object, &IAccessible::get_accState);
    const bool visible = (state & STATE_SYSTEM_INVISIBLE) == 0;
    if (visible)
        printer(object, state);
    object->Release();
    return visible;
}

// ROLE | NAME | DESCRIPTION | STATES
void printLine(IAccessible* object, long state) {
    char role[64] = {};
    ::GetRoleTextA(static_cast<DWORD>(numberOf(object, &IAccessible::get_accRole)), role,
                   sizeof role);
    std::string states;
    if ((state & STATE_SYSTEM_CHECKED) != 0)
        states += "checked ";
    if ((state & STATE_SYSTEM_FOCUSED) != 0)
        states += "focused ";
    if (!states.empty())
        states.pop_back();
    std::printf("%s | %s | %s | %s\n", role, textOf(object, &IAccessible::get_accName).c_str(),
                textOf(object, &IAccessible::get_accDescription).c_str(), states.c_str());
}

// Its name, and its value where that says more.
void printTexts(IAccessible* object, long /*state*/) {
    const std::string name = textOf(object, &IAccessible::get_accName);
    const std::string value = textOf(object, &IAccessible::get_accValue);
    if (!name.empty())
        std::printf("%s\n", name.c_str());
    if (!value.empty() && value != name)
        std::printf("%s\n", value.c_str());
}

BOOL CALLBACK printChild(HWND child, LPARAM printer) {
    printVisible(child, reinterpret_cast<Printer>(printer));
    return TRUE;
}

// Prints the window's object, then each child window's that is visible;
// false when the window's own is not.
bool printWindow(HWND window, Printer printer) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool visible = printVisible(window, printer);
    ::EnumChildWindows(window, printChild, reinterpret_cast<LPARAM>(printer));
    ::CoUninitialize();
    return visible;
}

std::string titleOf(HWND window) {
    std::wstring title(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    title.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    return utf8(title.c_str());
}

struct TitleSearch {
    std::string title;
    std::regex pattern;
    HWND found = nullptr;
    std::vector<std::string> seen;
};

BOOL CALLBACK matchTitle(HWND window, LPARAM search) {
    auto& wanted = *reinterpret_cast<TitleSearch*>(search);
    if (::IsWindowVisible(window) == FALSE)
        return TRUE;
    const std::string title = titleOf(window);
    if (title == wanted.title || std::regex_search(title, wanted.pattern)) {
        wanted.found = window;
        return FALSE;
    }
    wanted.seen.push_back(title);
    return TRUE;
}

// The visible top-level window whose title is TITLE or matches it, waiting up
// to WAIT_MS; null, saying which windows there are, when there is none.
HWND findWindow(const char* title, long waitMs) {
    TitleSearch search{title, std::regex(title, std::regex::extended), nullptr, {}};
    const DWORD started = ::GetTickCount();
    for (;;) {
        search.seen.clear();
        ::EnumWindows(matchTitle, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr || static_cast<long>(::GetTickCount() - started) >= waitMs)
            break;
        ::Sleep(100);
    }
    if (search.found == nullptr) {
        std::string seen;
        for (const std::string& other : search.seen)
            seen += (seen.empty() ? "'" : ", '") + other + "'";
        std::fprintf(stderr, "no visible window titled '%s' after %ld ms; visible windows: %s\n",
                     title, waitMs, seen.empty() ? "none" : seen.c_str());
    }
    return search.found;
}

// The object of a visible child window named NAME, and its default action done.
struct Press {
    std::string name;
    HRESULT result = E_FAIL;
    bool found = false;
    std::vector<std::string> seen;
};

BOOL CALLBACK pressChild(HWND child, LPARAM press) {
    auto& wanted = *reinterpret_cast<Press*>(press);
    IAccessible* object = nullptr;
    if (::IsWindowVisible(child) == FALSE ||
        FAILED(::AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                            __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object))))
        return TRUE;
    const std::string name = textOf(object, &IAccessible::get_accName);
    if (name == wanted.name) {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        wanted.result = object->accDoDefaultAction(self);
        wanted.found = true;
        // Wine's client objects have no default action (E_NOTIMPL): a button's is
        // then done as the system's own button object does it, by a click message.
        char kind[16] = {};
        ::GetClassNameA(child, kind, sizeof kind);
        if (wanted.result == E_NOTIMPL && std::string(kind) == "Button")
            wanted.result = ::PostMessageW(child, BM_CLICK, 0, 0) != FALSE
                                ? S_OK
                                : HRESULT_FROM_WIN32(::GetLastError());
    } else {
        wanted.seen.push_back(name);
    }
    object->Release();
    return wanted.found ? FALSE : TRUE;
}

int press(HWND window, const char* title, const char* name) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Press wanted{name, E_FAIL, false, {}};
    ::EnumChildWindows(window, pressChild, reinterpret_cast<LPARAM>(&wanted));
    ::CoUninitialize();
    if (!wanted.found) {
        std::string seen;
        for (const std::string& other : wanted.seen)
            seen += (seen.empty() ? "'" : ", '") + other + "'";
        std::fprintf(stderr, "no visible object named '%s' in '%s'; it shows: %s\n", name, title,
                     seen.empty() ? "none" : seen.c_str());
        return 1;
    }
    if (FAILED(wanted.result)) {
        char text[256] = {};
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                         static_cast<DWORD>(wanted.result), 0, text, sizeof text, nullptr);
        std::fprintf(stderr, "the default action of '%s' failed: %s (0x%08lx)\n", name, text,
                     static_cast<unsigned long>(wanted.result));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 5 && std::string(argv[1]) == "--press") {
        const HWND window = findWindow(argv[2], std::strtol(argv[4], nullptr, 10));
        return window == nullptr ? 1 : press(window, argv[2], argv[3]);
    }
    const bool texts = argc == 4 && std::string(argv[1]) == "--texts";
    if (!texts && argc != 2) {
        std::fprintf(
            stderr,
            "usage: accessible_tree.exe TITLE | --texts TITLE MS | --press TITLE NAME MS\n");
        return 2;
    }
    const char* title = argv[texts ? 2 : 1];
    const HWND window = findWindow(title, texts ? std::strtol(argv[3], nullptr, 10) : 20000);
    if (window == nullptr)
        return 1;
    if (!printWindow(window, texts ? printTexts : printLine) && texts) {
        std::fprintf(stderr, "the window titled '%s' offers no visible accessible object\n", title);
        return 1;
    }
    return 0;
}
