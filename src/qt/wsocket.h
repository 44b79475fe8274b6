// The lookup component: an asynchronous IPv4 host-name lookup reporting back on the GUI thread.
#pragma once

#include "early_lookup.h"
#include "lookup.h"
#include "thread_resolution.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

using nelvane::ESocketException;

class TWSocket : public QObject {
    Q_OBJECT

public:
    explicit TWSocket(QObject* owner);
    ~TWSocket() override;

    // Starts a lookup, cancelling a pending one (the rules: lookup.h).
    // Throws ESocketException.
    void DnsLookup(const std::string& HostName) { lookup_.start(HostName); }
    void adoptEarlyLookup(std::shared_ptr<nelvane::EarlyLookup> lookup) {
        lookup_.adoptEarlyLookup(std::move(lookup));
    }
    const std::vector<std::string>& DnsResultList() const { return lookup_.addresses(); }
    nelvane::Lookup& lookup() { return lookup_; }

    // Names are resolved by NAMES instead of the system's resolver on threads
    // of their own: the tests' seam, as in the Windows program's component.
    void resolveNamesBy(nelvane::NameResolution& names) { lookup_.resolveNamesBy(names); }
    // Runs a call on the GUI thread, queued to the component: dropped once it is gone.
    nelvane::RunOnGuiThread runOnGuiThread() const;

signals:
    void OnDnsLookupDone(QObject* Sender, quint16 Error);

private:
    struct Shared;

    std::shared_ptr<Shared> shared_; // outlives us while resolver threads run
    nelvane::ThreadResolution names_;
    nelvane::Lookup lookup_;
};
