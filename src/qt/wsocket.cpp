// The lookup component: an asynchronous IPv4 host-name lookup reporting back on the GUI thread.
#include "wsocket.h"

#include "dotted_address.h"
#include "remembered_host.h"

#include <mutex>
#include <system_error>
#include <thread>

// What a resolver thread needs to find its way back: the component, or
// nullptr once it is gone.
struct TWSocket::Shared {
    explicit Shared(TWSocket* owner) : component(owner) {}
    std::mutex mutex;
    TWSocket* component;
};

TWSocket::TWSocket(QObject* owner, Resolver resolver)
    : QObject(owner), resolver_(std::move(resolver)), shared_(std::make_shared<Shared>(this)) {}

TWSocket::~TWSocket() {
    const std::lock_guard lock(shared_->mutex);
    shared_->component = nullptr;
}

void TWSocket::DnsLookup(const std::string& HostName) {
    const std::string host = nelvane::lookupHost(HostName);
    if (host.empty())
        throw ESocketException("DNS lookup: invalid host name.");
    const std::shared_ptr<EarlyLookup> early = std::exchange(early_, nullptr);
    CancelDnsLookup();
    const std::uint64_t lookup = ++lastLookup_;
    pendingLookup_ = lookup;

    if (const auto address = nelvane::dottedDecimalAddress(host)) {
        complete(lookup, {0, {*address}});
        return;
    }
    if (early != nullptr && early->host() == host) {
        if (std::optional<ResolveResult> answer = early->takeOver(answerTo(lookup)))
            complete(lookup, std::move(*answer));
        return;
    }
    try {
        std::thread([resolver = resolver_, host, answer = answerTo(lookup)] {
            answer(resolver(host));
        }).detach();
    } catch (const std::system_error& error) {
        pendingLookup_ = 0;
        throw ESocketException(host + ": can't start DNS lookup, error #" +
                               std::to_string(error.code().value()));
    }
}

EarlyLookup::Done TWSocket::answerTo(std::uint64_t lookup) const {
    return [shared = shared_, lookup](ResolveResult result) {
        const std::lock_guard lock(shared->mutex);
        if (shared->component == nullptr)
            return;
        // Queued to the component: Qt drops the call if it is destroyed first.
        TWSocket* component = shared->component;
        QMetaObject::invokeMethod(
            component,
            [component, lookup, result = std::move(result)]() mutable {
                component->complete(lookup, std::move(result));
            },
            Qt::QueuedConnection);
    };
}

void TWSocket::CancelDnsLookup() {
    pendingLookup_ = 0;
    early_ = nullptr;
}

void TWSocket::complete(std::uint64_t lookup, ResolveResult result) {
    if (lookup != pendingLookup_)
        return; // cancelled
    pendingLookup_ = 0;
    results_ = std::move(result.addresses);
    emit OnDnsLookupDone(this, result.error);
}
