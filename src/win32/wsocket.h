// The lookup component: an asynchronous IPv4 host-name lookup by the Windows sockets,
// reported to a hidden window of its own.
#pragma once

#include <winsock2.h>

#include "early_lookup.h"
#include "lookup.h"
#include "sockets_started.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using nelvane::ESocketException;

class TWSocket : public nelvane::NameResolution {
public:
    using DoneHandler = std::function<void(TWSocket* Sender, std::uint16_t Error)>;

    // Throws ESocketException when its hidden window cannot be made.
    explicit TWSocket(HINSTANCE instance);
    TWSocket(const TWSocket&) = delete;
    TWSocket& operator=(const TWSocket&) = delete;
    ~TWSocket() override;

    // Starts a lookup, cancelling a pending one (the rules: lookup.h).
    // Throws ESocketException.
    void DnsLookup(const std::string& HostName) { lookup_.start(HostName); }
    // The pending lookup, if any, never completes.
    void CancelDnsLookup() { lookup_.cancel(); }
    void adoptEarlyLookup(std::shared_ptr<nelvane::EarlyLookup> lookup) {
        lookup_.adoptEarlyLookup(std::move(lookup));
    }
    const std::vector<std::string>& DnsResultList() const { return lookup_.addresses(); }
    nelvane::Lookup& lookup() { return lookup_; }

    // Names are resolved by NAMES instead of the sockets: the tests' seam, as in
    // the Linux program's component.
    void resolveNamesBy(nelvane::NameResolution& names) { lookup_.resolveNamesBy(names); }
    // The requests the system may still answer, cancelled ones included.
    std::size_t unansweredRequests() const { return unanswered_.size(); }

    DoneHandler OnDnsLookupDone;

private:
    using HostBuffer = std::array<char, MAXGETHOSTSTRUCT>;
    struct Request {
        std::uint64_t number;
        std::unique_ptr<HostBuffer> answer;
    };
    // What another thread needs to find its way back: the hidden window, or
    // none once it is gone, and the calls it queued there.
    struct Shared {
        std::mutex mutex;
        HWND window = nullptr;
        std::vector<std::function<void()>> calls;
    };

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The sockets' own lookup of a name: WSAAsyncGetHostByName.
    void start(nelvane::Lookup& lookup, std::uint64_t number, const std::string& host) override;
    void cancel(std::uint64_t number) override;
    void startSockets();
    void lookupDone(HANDLE request, LPARAM result);
    void runQueuedCalls();
    nelvane::RunOnGuiThread runOnGuiThread() const;

    HWND window_ = nullptr;
    std::optional<nelvane::SocketsStarted> sockets_; // from the first lookup on
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    // Every request the system may still answer, with the buffer it writes the
    // answer into. A cancelled request can still complete (some systems cancel
    // nothing), so its buffer lives until its completion arrives.
    std::map<HANDLE, Request> unanswered_;
    nelvane::Lookup lookup_;
};
