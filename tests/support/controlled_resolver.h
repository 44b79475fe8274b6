// A name resolution whose answers the test releases, on the test's own thread:
// the lookups of both programs' windows and of the core's rules, with no
// resolver thread to wait on.
#pragma once

#include "lookup.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class ControlledResolver : public nelvane::NameResolution {
public:
    static inline const nelvane::ResolveResult notFound{nelvane::hostNotFoundError, {}};

    void start(nelvane::Lookup& lookup, std::uint64_t number, const std::string& host) override {
        if (failNext) {
            failNext = false;
            throw nelvane::lookupStartFailure(host, 8);
        }
        started_.push_back({&lookup, number, host});
    }
    void cancel(std::uint64_t number) override { cancelled.push_back(number); }

    // Answers the latest lookup of HOST, as the platform would on the GUI
    // thread, cancelled or not; a host never asked is a test's mistake.
    void answer(const std::string& host, const nelvane::ResolveResult& result) {
        for (auto lookup = started_.rbegin(); lookup != started_.rend(); ++lookup)
            if (lookup->host == host) {
                lookup->lookup->answered(lookup->number, result);
                return;
            }
        throw std::logic_error(host + " was never asked");
    }

    std::vector<std::string> asked() const {
        std::vector<std::string> hosts;
        for (const Started& lookup : started_)
            hosts.push_back(lookup.host);
        return hosts;
    }

    bool failNext = false; // the next start fails as a platform's can
    std::vector<std::uint64_t> cancelled;

private:
    struct Started {
        nelvane::Lookup* lookup;
        std::uint64_t number;
        std::string host;
    };
    std::vector<Started> started_;
};
