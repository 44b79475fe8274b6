// The lookup component: an asynchronous IPv4 host-name lookup by the Windows sockets,
// reported to a hidden window of its own.
#include "wsocket.h"

#include "dotted_address.h"
#include "host_addresses.h"
#include "remembered_host.h"
#include "resolver_name.h"

namespace {

constexpr UINT lookupDoneMessage = WM_APP + 1;
constexpr UINT threadLookupDoneMessage = WM_APP + 2;
constexpr const char* windowClassName = "NelvaneLookupWindow";
constexpr const char* socketsLibrary = "ws2_32.dll";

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
    if (resolver_) {
        const std::shared_ptr<EarlyLookup> lookup = EarlyLookup::start(host, resolver_);
        if (lookup == nullptr)
            throw ESocketException(host + ": can't start DNS lookup, error #0");
        takeOver(*lookup);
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

// A lookup on a resolver's thread (the early one) completes this lookup: at
// once when its answer is there, else by a message from that thread when it
// comes. Each has a number of its own, so that a cancelled one's late answer
// is known for what it is.
void TWSocket::takeOver(EarlyLookup& lookup) {
    const unsigned number = ++threadLookups_;
    std::optional<ResolveResult> answer =
        lookup.takeOver([shared = shared_, number](ResolveResult result) {
            const std::lock_guard lock(shared->mutex);
            if (shared->window == nullptr)
                return;
            shared->answers[number] = std::move(result);
            ::PostMessageA(shared->window, threadLookupDoneMessage, number, 0);
        });
    if (answer)
        complete(std::move(*answer));
    else
        threadLookupPending_ = number;
}

void TWSocket::threadLookupDone(unsigned lookup) {
    std::optional<ResolveResult> answer;
    {
        const std::lock_guard lock(shared_->mutex);
        auto answered = shared_->answers.extract(lookup);
        if (!answered.empty())
            answer = std::move(answered.mapped());
    }
    if (!answer || lookup != threadLookupPending_)
        return; // cancelled
    threadLookupPending_ = 0;
    complete(std::move(*answer));
}

// Whether or not the system manages to cancel it, a request keeps its buffer.
void TWSocket::CancelDnsLookup() {
    if (pending_ != nullptr)
        ::WSACancelAsyncRequest(pending_);
    pending_ = nullptr;
    threadLookupPending_ = 0;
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
    if (message == threadLookupDoneMessage && socket != nullptr) {
        socket->threadLookupDone(static_cast<unsigned>(wParam));
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}
