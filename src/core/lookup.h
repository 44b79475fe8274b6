// The lookup's rules, shared by both programs: which host is asked, what
// completes at once, and which answer counts. Each front end only hands a
// name's answer back on the GUI thread; the Windows one resolves it by the
// sockets' own asynchronous lookup.
#pragma once

#include "early_lookup.h"
#include "resolver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelvane {

class ESocketException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A name's resolution that could not start, with the system's error number.
ESocketException lookupStartFailure(const std::string& host, int error);

// Runs a call on the GUI thread, later; callable from any thread. A call that
// comes after its component is gone is dropped.
using RunOnGuiThread = std::function<void(std::function<void()> call)>;

class Lookup;

// A platform's resolution of a name: the system's own asynchronous lookup, or
// ThreadResolution (thread_resolution.h); in the tests, one they answer.
class NameResolution {
public:
    virtual ~NameResolution() = default;
    // Starts resolving HOST as lookup NUMBER of LOOKUP; its answer goes to
    // LOOKUP.answered on the GUI thread, at once or later. Throws
    // ESocketException when it cannot start.
    virtual void start(Lookup& lookup, std::uint64_t number, const std::string& host) = 0;
    // Lookup NUMBER's answer is no longer wanted; it may come all the same.
    virtual void cancel(std::uint64_t number) = 0;
};

class Lookup {
public:
    using Done = std::function<void(std::uint16_t error)>;

    Lookup(NameResolution& names, RunOnGuiThread runOnGuiThread, Done done);

    // Starts a lookup of the host a text names, cancelling a pending one. A
    // dotted-decimal host completes before this returns. Throws
    // ESocketException for an empty host, and leaves a pending lookup be.
    void start(const std::string& text);
    // The pending lookup, if any, never completes.
    void cancel();
    // A lookup started early: the next lookup of exactly its host takes it
    // over instead of asking again; any other lookup, or a cancel, drops it.
    void adoptEarlyLookup(std::shared_ptr<EarlyLookup> lookup) { early_ = std::move(lookup); }
    // The last completed lookup's addresses.
    const std::vector<std::string>& addresses() const { return addresses_; }

    // Names are resolved by NAMES from now on.
    void resolveNamesBy(NameResolution& names) { names_ = &names; }

    // The answer of lookup NUMBER, on the GUI thread: it completes the lookup
    // still pending, and nothing else.
    void answered(std::uint64_t number, ResolveResult result);

private:
    NameResolution* names_;
    RunOnGuiThread runOnGuiThread_;
    Done done_;
    std::shared_ptr<EarlyLookup> early_;
    std::uint64_t lastNumber_ = 0;
    std::uint64_t pending_ = 0; // 0 when none is pending
    std::vector<std::string> addresses_;
};

} // namespace nelvane
