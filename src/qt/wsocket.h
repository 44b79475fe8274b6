// The lookup component: an asynchronous IPv4 host-name lookup reporting back on the GUI thread.
#pragma once

#include "early_lookup.h"
#include "resolver.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class ESocketException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TWSocket : public QObject {
    Q_OBJECT

public:
    explicit TWSocket(QObject* owner, Resolver resolver = resolveIPv4);
    ~TWSocket() override;

    // Starts a lookup, cancelling a pending one. A dotted-decimal host
    // completes before this returns. Throws ESocketException.
    void DnsLookup(const std::string& HostName);
    // The pending lookup, if any, never completes.
    void CancelDnsLookup();
    // A lookup started early: the next DnsLookup of exactly its host takes it
    // over instead of asking again; any other lookup, or a cancel, drops it.
    void adoptEarlyLookup(std::shared_ptr<EarlyLookup> lookup) { early_ = std::move(lookup); }
    const std::vector<std::string>& DnsResultList() const { return results_; }

    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

signals:
    void OnDnsLookupDone(QObject* Sender, quint16 Error);

private:
    struct Shared;
    // Hands an answer from any thread to the component, on the GUI thread.
    EarlyLookup::Done answerTo(std::uint64_t lookup) const;
    void complete(std::uint64_t lookup, ResolveResult result);

    Resolver resolver_;
    std::shared_ptr<Shared> shared_; // outlives us while resolver threads run
    std::shared_ptr<EarlyLookup> early_;
    std::uint64_t lastLookup_ = 0;
    std::uint64_t pendingLookup_ = 0; // 0 when none is pending
    std::vector<std::string> results_;
};
