// The lookup component: an asynchronous IPv4 host-name lookup reporting back on the GUI thread.
#pragma once

#include "early_lookup.h"
#include "lookup.h"
#include "resolver.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using nelvane::ESocketException;

class TWSocket : public QObject {
    Q_OBJECT

public:
    explicit TWSocket(QObject* owner, nelvane::Resolver resolver = nelvane::resolveIPv4);
    ~TWSocket() override;

    // Starts a lookup, cancelling a pending one (the rules: lookup.h).
    // Throws ESocketException.
    void DnsLookup(const std::string& HostName) { lookup_.start(HostName); }
    void adoptEarlyLookup(std::shared_ptr<nelvane::EarlyLookup> lookup) {
        lookup_.adoptEarlyLookup(std::move(lookup));
    }
    const std::vector<std::string>& DnsResultList() const { return lookup_.addresses(); }
    nelvane::Lookup& lookup() { return lookup_; }

    // A name is resolved by this, on a thread of its own.
    void setResolver(nelvane::Resolver resolver) { names_.resolver = std::move(resolver); }

signals:
    void OnDnsLookupDone(QObject* Sender, quint16 Error);

private:
    struct Shared;
    // A name resolved by the resolver on a thread of its own.
    struct ThreadResolution : nelvane::NameResolution {
        ThreadResolution(nelvane::Resolver resolver, nelvane::RunOnGuiThread runOnGuiThread)
            : resolver(std::move(resolver)), runOnGuiThread(std::move(runOnGuiThread)) {}
        void start(nelvane::Lookup& lookup, std::uint64_t number, const std::string& host) override;
        void cancel(std::uint64_t /*number*/) override {} // its thread runs on, unheard
        nelvane::Resolver resolver;
        nelvane::RunOnGuiThread runOnGuiThread;
    };
    nelvane::RunOnGuiThread runOnGuiThread() const;

    std::shared_ptr<Shared> shared_; // outlives us while resolver threads run
    ThreadResolution names_;
    nelvane::Lookup lookup_;
};
