// The lookup's rules, shared by both programs.
#include "lookup.h"

#include "dotted_address.h"
#include "remembered_host.h"

#include <utility>

namespace nelvane {

ESocketException lookupStartFailure(const std::string& host, int error) {
    return ESocketException(host + ": can't start DNS lookup, error #" + std::to_string(error));
}

Lookup::Lookup(NameResolution& names, RunOnGuiThread runOnGuiThread, Done done)
    : names_(&names), runOnGuiThread_(std::move(runOnGuiThread)), done_(std::move(done)) {}

void Lookup::start(const std::string& text) {
    const std::string host = lookupHost(text);
    if (host.empty())
        throw ESocketException("DNS lookup: invalid host name.");
    const std::shared_ptr<EarlyLookup> early = std::exchange(early_, nullptr);
    cancel();
    const std::uint64_t number = ++lastNumber_;
    pending_ = number;

    if (const auto address = dottedDecimalAddress(host)) {
        answered(number, {0, {*address}});
        return;
    }
    if (early != nullptr && early->host() == host) {
        // The early answer comes on the resolver's thread: it is handed over on the GUI thread.
        std::optional<ResolveResult> answer =
            early->takeOver([this, number, run = runOnGuiThread_](ResolveResult result) {
                run([this, number, result = std::move(result)]() mutable {
                    answered(number, std::move(result));
                });
            });
        if (answer)
            answered(number, std::move(*answer));
        return;
    }
    names_->start(*this, number, host); // a start that fails leaves a number nothing answers
}

void Lookup::cancel() {
    if (pending_ != 0)
        names_->cancel(pending_);
    pending_ = 0;
    early_ = nullptr;
}

void Lookup::answered(std::uint64_t number, ResolveResult result) {
    if (number != pending_)
        return; // cancelled
    pending_ = 0;
    addresses_ = std::move(result.addresses);
    done_(result.error);
}

} // namespace nelvane
