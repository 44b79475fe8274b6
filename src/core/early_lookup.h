// A lookup started before the window exists, for the lookup component to take over.
#pragma once

#include "resolver.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace nelvane {

class EarlyLookup {
public:
    using Done = std::function<void(ResolveResult)>;

    // Resolves host on a thread of its own; none when no thread can be started.
    static std::shared_ptr<EarlyLookup> start(std::string host, Resolver resolver);
    // Started for the host that Auto will open, when it needs the resolver; else none.
    static std::shared_ptr<EarlyLookup> startForAutoOpen(Resolver resolver);

    const std::string& host() const { return host_; }

    // The answer when it is there already; else none, and done gets it, on the
    // resolver's thread, when it comes. Taken over once.
    std::optional<ResolveResult> takeOver(Done done);

    explicit EarlyLookup(std::string host) : host_(std::move(host)) {}
    // The resolver's answer, from its thread.
    void finish(ResolveResult result);

private:
    const std::string host_;
    std::mutex mutex_;
    std::optional<ResolveResult> answer_;
    Done done_;
};

} // namespace nelvane
