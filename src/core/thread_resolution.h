// A name resolved by a blocking resolver on a thread of its own, its answer
// handed back on the GUI thread: the lookup's resolution where the system has
// no asynchronous one of its own.
#pragma once

#include "lookup.h"
#include "resolver.h"

#include <cstdint>
#include <string>
#include <utility>

namespace nelvane {

class ThreadResolution : public NameResolution {
public:
    // RUN_ON_GUI_THREAD is the front end's hand-over, which drops the answer
    // once the lookup's component is gone.
    explicit ThreadResolution(RunOnGuiThread runOnGuiThread, Resolver resolver = resolveIPv4)
        : runOnGuiThread_(std::move(runOnGuiThread)), resolver_(std::move(resolver)) {}

    // Throws ESocketException when no thread can be started.
    void start(Lookup& lookup, std::uint64_t number, const std::string& host) override;
    void cancel(std::uint64_t /*number*/) override {} // its thread runs on, unheard

private:
    RunOnGuiThread runOnGuiThread_;
    Resolver resolver_;
};

} // namespace nelvane
