// The lookup component: an asynchronous IPv4 host-name lookup reporting back on the GUI thread.
#include "wsocket.h"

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

TWSocket::TWSocket(QObject* owner, nelvane::Resolver resolver)
    : QObject(owner), shared_(std::make_shared<Shared>(this)),
      names_(std::move(resolver), runOnGuiThread()),
      lookup_(names_, runOnGuiThread(),
              [this](std::uint16_t error) { emit OnDnsLookupDone(this, error); }) {}

TWSocket::~TWSocket() {
    const std::lock_guard lock(shared_->mutex);
    shared_->component = nullptr;
}

nelvane::RunOnGuiThread TWSocket::runOnGuiThread() const {
    return [shared = shared_](std::function<void()> call) {
        const std::lock_guard lock(shared->mutex);
        if (shared->component == nullptr)
            return;
        // Queued to the component: Qt drops the call if it is destroyed first.
        QMetaObject::invokeMethod(shared->component, std::move(call), Qt::QueuedConnection);
    };
}

void TWSocket::ThreadResolution::start(nelvane::Lookup& lookup, std::uint64_t number,
                                       const std::string& host) {
    try {
        std::thread([resolver = resolver, run = runOnGuiThread, host, number, lookup = &lookup] {
            run([lookup, number, result = resolver(host)]() mutable {
                lookup->answered(number, std::move(result));
            });
        }).detach();
    } catch (const std::system_error& error) {
        throw ESocketException(host + ": can't start DNS lookup, error #" +
                               std::to_string(error.code().value()));
    }
}
