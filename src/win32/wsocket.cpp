// The lookup component: an asynchronous IPv4 host-name lookup by the Windows sockets,
// reported to a hidden window of its own.
#include "wsocket.h"

#include "dotted_address.h"

namespace {

constexpr UINT lookupDoneMessage = WM_APP + 1;
constexpr const char* windowClassName = "NelvaneLookupWindow";
constexpr const char* socketsLibrary = "wsock32.dll";

} // namespace

TWSocket::TWSocket(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = windowClassName;
    ::RegisterClassA(&windowClass); // fails harmlessly when already registered
    window_ = ::CreateWindowExA(0, windowClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                instance, nullptr);
    if (window_ == nullptr)
        throw ESocketException("Cannot create a hidden window for TWSocket");
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TWSocket::~TWSocket() {
    CancelDnsLookup();
    ::DestroyWindow(window_);
    if (socketsStarted_)
        ::WSACleanup();
}

void TWSocket::startSockets() {
    if (socketsStarted_)
        return;
    WSADATA data{};
    const int error = ::WSAStartup(MAKEWORD(1, 1), &data);
    if (error != 0)
        throw ESocketException(std::string(socketsLibrary) + ": WSAStartup error #" +
                               std::to_string(error));
    socketsStarted_ = true;
}

void TWSocket::DnsLookup(const std::string& HostName) {
    if (HostName.empty())
        throw ESocketException("DNS lookup: invalid host name.");
    startSockets();
    CancelDnsLookup();

    if (const auto address = nelvane::dottedDecimalAddress(HostName)) {
        results_ = {*address};
        complete(0);
        return;
    }
    answer_ = std::make_unique<HostBuffer>();
    pending_ = ::WSAAsyncGetHostByName(window_, lookupDoneMessage, HostName.c_str(),
                                       answer_->data(), static_cast<int>(answer_->size()));
    if (pending_ == nullptr)
        throw ESocketException(HostName + ": can't start DNS lookup, error #" +
                               std::to_string(::WSAGetLastError()));
}

void TWSocket::CancelDnsLookup() {
    if (pending_ == nullptr)
        return;
    if (::WSACancelAsyncRequest(pending_) != 0)
        retired_.push_back(std::move(answer_));
    pending_ = nullptr;
}

void TWSocket::complete(std::uint16_t error) {
    if (OnDnsLookupDone)
        OnDnsLookupDone(this, error);
}

void TWSocket::lookupDone(HANDLE request, LPARAM result) {
    if (request != pending_)
        return; // cancelled
    pending_ = nullptr;
    results_.clear();
    auto error = static_cast<std::uint16_t>(WSAGETASYNCERROR(result));
    if (error == 0) {
        const auto* host = reinterpret_cast<const hostent*>(answer_->data());
        for (char** entry = host->h_addr_list; *entry != nullptr; ++entry) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(*entry);
            results_.push_back(std::to_string(bytes[0]) + '.' + std::to_string(bytes[1]) + '.' +
                               std::to_string(bytes[2]) + '.' + std::to_string(bytes[3]));
        }
        if (results_.empty())
            error = WSANO_DATA;
    }
    complete(error);
}

LRESULT CALLBACK TWSocket::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* socket = reinterpret_cast<TWSocket*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == lookupDoneMessage && socket != nullptr) {
        socket->lookupDone(reinterpret_cast<HANDLE>(wParam), lParam);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}
