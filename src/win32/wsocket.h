// The lookup component: an asynchronous IPv4 host-name lookup by the Windows sockets,
// reported to a hidden window of its own.
#pragma once

#include <windows.h>
#include <winsock.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
    const std::vector<std::string>& DnsResultList() const { return results_; }

    DoneHandler OnDnsLookupDone;

private:
    using HostBuffer = std::array<char, MAXGETHOSTSTRUCT>;

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void startSockets();
    void complete(std::uint16_t error);
    void lookupDone(HANDLE request, LPARAM result);

    HWND window_ = nullptr;
    bool socketsStarted_ = false;
    HANDLE pending_ = nullptr;
    // Every request the system may still answer, with the buffer it writes the
    // answer into. A cancelled request can still complete (some systems cancel
    // nothing), so its buffer lives until its completion arrives.
    std::map<HANDLE, std::unique_ptr<HostBuffer>> unanswered_;
    std::vector<std::string> results_;
};
