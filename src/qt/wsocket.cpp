// The lookup component: an asynchronous IPv4 host-name lookup reporting back on the GUI thread.
#include "wsocket.h"

#include <mutex>

// What a resolver thread needs to find its way back: the component, or
// nullptr once it is gone.
struct TWSocket::Shared {
    explicit Shared(TWSocket* owner) : component(owner) {}
    std::mutex mutex;
    TWSocket* component;
};

TWSocket::TWSocket(QObject* owner)
    : QObject(owner), shared_(std::make_shared<Shared>(this)), names_(runOnGuiThread()),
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
