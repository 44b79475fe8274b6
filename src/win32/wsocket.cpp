// The lookup component: an asynchronous IPv4 host-name lookup by the Windows sockets,
// reported to a hidden window of its own.
#include "wsocket.h"

#include "dotted_address.h"
#include "host_addresses.h"
#include "remembered_host.h"
#include "resolver_name.h"

namespace {

constexpr UINT lookupDoneMessage = WM_APP + 1;
constexpr UINT earlyLookupDoneMessage = WM_APP + 2;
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
    shared_->window = window_;
}

TWSocket::~TWSocket() {
    CancelDnsLookup();
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->window = nullptr; // a resolver thread still running posts nothing
    }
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
    const std::shared_ptr<EarlyLookup> early = std::exchange(early_, nullptr);
    CancelDnsLookup();

    if (const auto address = nelvane::dottedDecimalAddress(host)) {
        complete({0, {*address}});
        return;
    }
    if (early != nullptr && early->host() == host) {
        takeOver(*early);
        return;
    }
    // A name with no ASCII form fails as a name the resolver does not know.
    const auto name = nelvane::resolverName(host);
    if (!name) {
        complete({hostNotFoundError, {}});
        return;
    }
    auto answer = std::make_unique<HostBuffer>();
    const HANDLE request =
        ::WSAAsyncGetHostByName(window_, lookupDoneMessage, name->c_str(), answer->data(),
                                static_cast<int>(answer->size()));
    if (request == nullptr)
        throw ESocketException(host + ": can't start DNS lookup, error #" +
                               std::to_string(::WSAGetLastError()));
    unanswered_[request] = std::move(answer);
    pending_ = request;
}

// The early lookup's answer completes this lookup: at once when it is there,
// else by a message from the resolver's thread when it comes.
void TWSocket::takeOver(EarlyLookup& early) {
    std::optional<ResolveResult> answer = early.takeOver([shared = shared_](ResolveResult result) {
        const std::lock_guard lock(shared->mutex);
        if (shared->window == nullptr)
            return;
        shared->earlyAnswer = std::move(result);
        ::PostMessageA(shared->window, earlyLookupDoneMessage, 0, 0);
    });
    if (answer)
        complete(std::move(*answer));
    else
        earlyPending_ = true;
}

void TWSocket::earlyLookupDone() {
    std::optional<ResolveResult> answer;
    {
        const std::lock_guard lock(shared_->mutex);
        answer = std::exchange(shared_->earlyAnswer, std::nullopt);
    }
    if (!answer || !earlyPending_)
        return; // cancelled
    earlyPending_ = false;
    complete(std::move(*answer));
}

// Whether or not the system manages to cancel it, a request keeps its buffer.
void TWSocket::CancelDnsLookup() {
    if (pending_ != nullptr)
        ::WSACancelAsyncRequest(pending_);
    pending_ = nullptr;
    earlyPending_ = false;
    early_ = nullptr;
}

void TWSocket::complete(ResolveResult result) {
    results_ = std::move(result.addresses);
    if (OnDnsLookupDone)
        OnDnsLookupDone(this, result.error);
}

void TWSocket::lookupDone(HANDLE request, LPARAM result) {
    const auto answered = unanswered_.extract(request);
    if (answered.empty() || request != pending_)
        return; // a request of ours cancelled before it completed, or none of ours
    pending_ = nullptr;
    const auto error = static_cast<std::uint16_t>(WSAGETASYNCERROR(result));
    complete(error != 0 ? ResolveResult{error, {}}
                        : answerOf(*reinterpret_cast<const hostent*>(answered.mapped()->data())));
}

LRESULT CALLBACK TWSocket::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* socket = reinterpret_cast<TWSocket*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == lookupDoneMessage && socket != nullptr) {
        socket->lookupDone(reinterpret_cast<HANDLE>(wParam), lParam);
        return 0;
    }
    if (message == earlyLookupDoneMessage && socket != nullptr) {
        socket->earlyLookupDone();
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}
