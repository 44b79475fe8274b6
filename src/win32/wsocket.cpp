// The lookup component: an asynchronous IPv4 host-name lookup by the Windows sockets,
// reported to a hidden window of its own.
#include "wsocket.h"

#include "dotted_address.h"
#include "remembered_host.h"

namespace {

constexpr UINT lookupDoneMessage = WM_APP + 1;
constexpr const char* windowClassName = "NelvaneLookupWindow";
constexpr const char* socketsLibrary = "wsock32.dll";

// The addresses of a lookup's answer, as dotted-decimal text in the resolver's order.
std::vector<std::string> addressesIn(const char* answer) {
    std::vector<std::string> addresses;
    const auto* host = reinterpret_cast<const hostent*>(answer);
    for (char** entry = host->h_addr_list; *entry != nullptr; ++entry) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(*entry);
        addresses.push_back(std::to_string(bytes[0]) + '.' + std::to_string(bytes[1]) + '.' +
                            std::to_string(bytes[2]) + '.' + std::to_string(bytes[3]));
    }
    return addresses;
}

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
    // Only the end of the program is sure to stop an unanswered request from
    // writing its buffer: those few buffers are left to it.
    for (auto& request : unanswered_)
        static_cast<void>(request.second.release());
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
    const std::string host = nelvane::lookupHost(HostName);
    if (host.empty())
        throw ESocketException("DNS lookup: invalid host name.");
    startSockets();
    CancelDnsLookup();

    if (const auto address = nelvane::dottedDecimalAddress(host)) {
        results_ = {*address};
        complete(0);
        return;
    }
    auto answer = std::make_unique<HostBuffer>();
    const HANDLE request = ::WSAAsyncGetHostByName(
        window_, lookupDoneMessage, host.c_str(), answer->data(), static_cast<int>(answer->size()));
    if (request == nullptr)
        throw ESocketException(host + ": can't start DNS lookup, error #" +
                               std::to_string(::WSAGetLastError()));
    unanswered_[request] = std::move(answer);
    pending_ = request;
}

// Whether or not the system manages to cancel it, the request keeps its buffer.
void TWSocket::CancelDnsLookup() {
    if (pending_ == nullptr)
        return;
    ::WSACancelAsyncRequest(pending_);
    pending_ = nullptr;
}

void TWSocket::complete(std::uint16_t error) {
    if (OnDnsLookupDone)
        OnDnsLookupDone(this, error);
}

void TWSocket::lookupDone(HANDLE request, LPARAM result) {
    const auto answered = unanswered_.extract(request);
    if (answered.empty() || request != pending_)
        return; // a request of ours cancelled before it completed, or none of ours
    pending_ = nullptr;
    auto error = static_cast<std::uint16_t>(WSAGETASYNCERROR(result));
    results_.clear();
    if (error == 0) {
        results_ = addressesIn(answered.mapped()->data());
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
