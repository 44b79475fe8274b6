// The lookup component: an asynchronous IPv4 host-name lookup by the Windows sockets,
// reported to a hidden window of its own.
#pragma once

#include "early_lookup.h"

#include <windows.h>
#include <winsock2.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class ESocketException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TWSocket {
public:
    using DoneHandler = std::function<void(TWSocket* Sender, std::uint16_t Error)>;

    // Throws ESocketException when its hidden window cannot be made.
    explicit TWSocket(HINSTANCE instance);
    TWSocket(const TWSocket&) = delete;
    TWSocket& operator=(const TWSocket&) = delete;
    ~TWSocket();

    // Starts a lookup, cancelling a pending one. A dotted-decimal host
    // completes before this returns. Throws ESocketException.
    void DnsLookup(const std::string& HostName);
    // The pending lookup, if any, never completes.
    void CancelDnsLookup();
    // A lookup started early: the next DnsLookup of exactly its host takes it
    // over instead of asking again; any other lookup, or a cancel, drops it.
    void adoptEarlyLookup(std::shared_ptr<EarlyLookup> lookup) { early_ = std::move(lookup); }
    const std::vector<std::string>& DnsResultList() const { return results_; }

    // Names are asked of this resolver, on a thread of its own, instead of the
    // sockets' asynchronous lookup: the tests' seam.
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

    DoneHandler OnDnsLookupDone;

private:
    using HostBuffer = std::array<char, MAXGETHOSTSTRUCT>;

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // What a resolver's thread needs to find its way back: the hidden window,
    // or none once it is gone, and the answers it hands over, by lookup number.
    struct Shared {
        std::mutex mutex;
        HWND window = nullptr;
        std::map<unsigned, ResolveResult> answers;
    };

    void startSockets();
    void takeOver(EarlyLookup& lookup);
    void threadLookupDone(unsigned lookup);
    void complete(ResolveResult result);
    void lookupDone(HANDLE request, LPARAM result);

    HWND window_ = nullptr;
    bool socketsStarted_ = false;
    HANDLE pending_ = nullptr;
    std::shared_ptr<EarlyLookup> early_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    Resolver resolver_;
    unsigned threadLookups_ = 0;       // lookups answered on a resolver's thread so far
    unsigned threadLookupPending_ = 0; // the number of the one pending, 0 for none
    // Every request the system may still answer, with the buffer it writes the
    // answer into. A cancelled request can still complete (some systems cancel
    // nothing), so its buffer lives until its completion arrives.
    std::map<HANDLE, std::unique_ptr<HostBuffer>> unanswered_;
    std::vector<std::string> results_;
};
