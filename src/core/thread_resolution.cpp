// A name resolved by a blocking resolver on a thread of its own, its answer
// handed back on the GUI thread.
#include "thread_resolution.h"

#include <system_error>
#include <thread>
#include <utility>

namespace nelvane {

void ThreadResolution::start(Lookup& lookup, std::uint64_t number, const std::string& host) {
    try {
        std::thread([resolver = resolver_, run = runOnGuiThread_, host, number, lookup = &lookup] {
            run([lookup, number, result = resolver(host)]() mutable {
                lookup->answered(number, std::move(result));
            });
        }).detach();
    } catch (const std::system_error& error) {
        throw lookupStartFailure(host, error.code().value());
    }
}

} // namespace nelvane
