// The lookup component: an asynchronous IPv4 host-name lookup by the Windows sockets,
// reported to a hidden window of its own.
#include "wsocket.h"

#include "host_addresses.h"
#include "resolver_name.h"

namespace {

constexpr UINT lookupDoneMessage = WM_APP + 1;
constexpr UINT queuedCallMessage = WM_APP + 2;
constexpr const char* windowClassName = "NelvaneLookupWindow";
constexpr const char* socketsLibrary = "ws2_32.dll";

} // namespace

TWSocket::TWSocket(HINSTANCE instance)
    : lookup_(*this, runOnGuiThread(), [this](std::uint16_t error) {
          if (OnDnsLookupDone)
              OnDnsLookupDone(this, error);
      }) {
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
    const std::lock_guard lock(shared_->mutex);
    shared_->window = window_;
}

TWSocket::~TWSocket() {
    CancelDnsLookup();
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->window = nullptr; // a thread still running queues nothing more
        shared_->calls.clear();
    }
    ::DestroyWindow(window_);
    sockets_.reset();
    // Only the end of the program is sure to stop an unanswered request from
    // writing its buffer: those few buffers are left to it.
    for (auto& request : unanswered_)
        static_cast<void>(request.second.answer.release());
}

nelvane::RunOnGuiThread TWSocket::runOnGuiThread() const {
    return [shared = shared_](std::function<void()> call) {
        const std::lock_guard lock(shared->mutex);
        if (shared->window == nullptr)
            return;
        shared->calls.push_back(std::move(call));
        ::PostMessageA(shared->window, queuedCallMessage, 0, 0);
    };
}

// Every call queued so far; the messages of the calls run already find none.
void TWSocket::runQueuedCalls() {
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(shared_->mutex);
        calls.swap(shared_->calls);
    }
    for (const auto& call : calls)
        call();
}

void TWSocket::startSockets() {
    if (sockets_)
        return;
    sockets_.emplace();
    if (const int error = sockets_->error(); error != 0) {
        sockets_.reset();
        throw ESocketException(std::string(socketsLibrary) + ": WSAStartup error #" +
                               std::to_string(error));
    }
}

void TWSocket::start(nelvane::Lookup& lookup, std::uint64_t number, const std::string& host) {
    startSockets();
    // A name with no ASCII form fails as a name the resolver does not know.
    const auto name = nelvane::resolverName(host);
    if (!name) {
        lookup.answered(number, {nelvane::hostNotFoundError, {}});
        return;
    }
    auto buffer = std::make_unique<HostBuffer>();
    const HANDLE request =
        ::WSAAsyncGetHostByName(window_, lookupDoneMessage, name->c_str(), buffer->data(),
                                static_cast<int>(buffer->size()));
    if (request == nullptr)
        throw nelvane::lookupStartFailure(host, ::WSAGetLastError());
    unanswered_[request] = {number, std::move(buffer)};
}

// Whether or not the system manages to cancel it, a request keeps its buffer.
void TWSocket::cancel(std::uint64_t number) {
    for (const auto& [request, waiting] : unanswered_)
        if (waiting.number == number)
            ::WSACancelAsyncRequest(request);
}

void TWSocket::lookupDone(HANDLE request, LPARAM result) {
    const auto answered = unanswered_.extract(request);
    if (answered.empty())
        return; // none of ours
    const auto error = static_cast<std::uint16_t>(WSAGETASYNCERROR(result));
    lookup_.answered(answered.mapped().number,
                     error != 0 ? nelvane::ResolveResult{error, {}}
                                : nelvane::answerOf(*reinterpret_cast<const hostent*>(
                                      answered.mapped().answer->data())));
}

LRESULT CALLBACK TWSocket::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* socket = reinterpret_cast<TWSocket*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == lookupDoneMessage && socket != nullptr) {
        socket->lookupDone(reinterpret_cast<HANDLE>(wParam), lParam);
        return 0;
    }
    if (message == queuedCallMessage && socket != nullptr) {
        socket->runQueuedCalls();
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}
