// Reads the program's window as a screen reader does, through MSAA: the window
// and each child window's client object that is visible.
// Usage: accessible_tree.exe "WINDOW TITLE"
// Prints one line an object: ROLE | NAME | DESCRIPTION | STATES, waiting up
// to 20 s for the window.
// Usage: accessible_tree.exe --texts TITLE MS
// Prints what a screen reader reads out of the visible top-level window whose
// title is TITLE or matches it (a regular expression): the window's name, then
// each visible child's name and value, one a line; waits up to MS milliseconds
// for the window, and fails naming the windows it found instead.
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

// Prints the line of a window's object; false when it is not visible. The
// interface asked for by its own id: mingw-w64's IID_IAccessible, a data import
// of oleacc, links to the import's thunk in the 64-bit build, and Wine finds no
// interface of that id.
bool print(HWND window, LONG objectId) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId),
                                            __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object))))
        return false;
    const long state = numberOf(object, &IAccessible::get_accState);
    const bool visible = (state & STATE_SYSTEM_INVISIBLE) == 0;
    if (visible) {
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
    object->Release();
    return visible;
}

BOOL CALLBACK printChild(HWND child, LPARAM /*unused*/) {
    print(child, OBJID_CLIENT);
    return TRUE;
}

// Prints the name of a window's client object, and its value where that says
// more; false when it is not visible.
bool printTexts(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                            __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object))))
        return false;
    const bool visible =
        (numberOf(object, &IAccessible::get_accState) & STATE_SYSTEM_INVISIBLE) == 0;
    if (visible) {
        const std::string name = textOf(object, &IAccessible::get_accName);
        const std::string value = textOf(object, &IAccessible::get_accValue);
        if (!name.empty())
            std::printf("%s\n", name.c_str());
        if (!value.empty() && value != name)
            std::printf("%s\n", value.c_str());
    }
    object->Release();
    return visible;
}

BOOL CALLBACK printChildTexts(HWND child, LPARAM /*unused*/) {
    printTexts(child);
    return TRUE;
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

int printWindowTexts(const char* title, long waitMs) {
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
        return 1;
    }
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool read = printTexts(search.found);
    if (read)
        ::EnumChildWindows(search.found, printChildTexts, 0);
    ::CoUninitialize();
    if (!read) {
        std::fprintf(stderr, "the window titled '%s' offers no visible accessible object\n", title);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::string(argv[1]) == "--texts")
        return printWindowTexts(argv[2], std::strtol(argv[3], nullptr, 10));
    if (argc != 2) {
        std::fprintf(stderr, "usage: accessible_tree.exe TITLE | --texts TITLE MS\n");
        return 2;
    }
    HWND window = nullptr;
    for (int tries = 0; tries < 200 && window == nullptr; ++tries) {
        window = ::FindWindowA(nullptr, argv[1]);
        if (window == nullptr)
            ::Sleep(100);
    }
    if (window == nullptr) {
        std::fprintf(stderr, "no window titled %s\n", argv[1]);
        return 1;
    }
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    print(window, OBJID_CLIENT);
    ::EnumChildWindows(window, printChild, 0);
    ::CoUninitialize();
    return 0;
}
