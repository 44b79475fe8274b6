// The name handed to the resolver: an ASCII host (checked, not converted) and
// an international one (converted by libidn2), against the floor of copying
// the host, which every lookup does anyway.
#include "resolver_name.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string asciiHost = "www.example.org";
const std::string internationalHost = "www.b\u00FCcher.example";

void copyFloor(benchmark::State& state) {
    for (auto _ : state) {
        std::string copy = asciiHost;
        benchmark::DoNotOptimize(copy);
    }
}

void asciiName(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nelvane::resolverName(asciiHost));
}

void internationalName(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nelvane::resolverName(internationalHost));
}

BENCHMARK(copyFloor);
BENCHMARK(asciiName);
BENCHMARK(internationalName);

} // namespace
