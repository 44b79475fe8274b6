// A lookup started before the window exists, for the lookup component to take over.
#include "early_lookup.h"

#include "file_store.h"
#include "remembered.h"

#include <system_error>
#include <thread>

namespace nelvane {

std::shared_ptr<EarlyLookup> EarlyLookup::start(std::string host, Resolver resolver) {
    auto lookup = std::make_shared<EarlyLookup>(std::move(host));
    try {
        std::thread([lookup, resolver = std::move(resolver)] {
            lookup->finish(resolver(lookup->host()));
        }).detach();
    } catch (const std::system_error&) {
        return nullptr; // the window's own lookup will ask, as it always could
    }
    return lookup;
}

std::shared_ptr<EarlyLookup> EarlyLookup::startForAutoOpen(Resolver resolver) {
    std::string settings;
    try {
        settings = settingsFilePath();
    } catch (const FileError&) {
        return nullptr; // the first activation meets the same failure, and shows it
    }
    if (auto host = autoOpenHostToResolve(settings))
        return start(std::move(*host), std::move(resolver));
    return nullptr;
}

std::optional<ResolveResult> EarlyLookup::takeOver(Done done) {
    const std::lock_guard lock(mutex_);
    if (answer_)
        return std::move(answer_);
    done_ = std::move(done);
    return std::nullopt;
}

void EarlyLookup::finish(ResolveResult result) {
    Done done;
    {
        const std::lock_guard lock(mutex_);
        if (!done_) {
            answer_ = std::move(result);
            return;
        }
        done = std::move(done_);
    }
    done(std::move(result));
}

} // namespace nelvane
