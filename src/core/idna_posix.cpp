// POSIX implementation of idnaToAscii (resolver_name.h) through libidn2, on
// UTF-8 text whatever the locale: UTS #46 non-transitional processing, as browsers do.
#include "resolver_name.h"

#include <idn2.h>

#include <memory>

#include <dlfcn.h>

namespace nelvane {

namespace {

// libidn2 and the libunistring under it are loaded at the first host that
// needs them: most starts resolve an ASCII name or an address, and the loader
// need not map and bind them. Where it cannot be loaded, no name has an ASCII
// form, as getaddrinfo's own AI_IDN answers without it.
struct Unload {
    void operator()(void* library) const { ::dlclose(library); }
};

struct Idn2 {
    std::unique_ptr<void, Unload> library{::dlopen("libidn2.so.0", RTLD_NOW | RTLD_LOCAL)};
    decltype(&::idn2_to_ascii_8z) toAscii = reinterpret_cast<decltype(toAscii)>(
        library ? ::dlsym(library.get(), "idn2_to_ascii_8z") : nullptr);
    decltype(&::idn2_free) release = reinterpret_cast<decltype(release)>(
        library ? ::dlsym(library.get(), "idn2_free") : nullptr);
};

const Idn2& idn2() {
    static const Idn2 loaded;
    return loaded;
}

} // namespace

std::optional<std::string> idnaToAscii(const std::string& host) {
    const Idn2& idn = idn2();
    if (idn.toAscii == nullptr || idn.release == nullptr)
        return std::nullopt;
    char* converted = nullptr;
    // Rejects bytes that are no UTF-8, refused labels, and labels or names too long.
    const int status = idn.toAscii(host.c_str(), &converted, IDN2_NONTRANSITIONAL);
    const std::unique_ptr<char, decltype(idn.release)> owned(converted, idn.release);
    if (status != IDN2_OK)
        return std::nullopt;
    return std::string(owned.get());
}

} // namespace nelvane
