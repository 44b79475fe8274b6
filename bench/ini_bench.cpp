// The settings store against the floor of reading a file whole and saving it atomically.
#include "file_store.h"
#include "tools.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <stdlib.h>

namespace {

// A file of the given line count whose section "URL" ends the file, so that
// a lookup scans every line.
std::string settingsText(std::int64_t lines) {
    std::string text = "[Other]\r\n";
    // The two headers and the Address line make three of the lines, and this loop adds the rest.
    // For 1000 lines, i runs from 2 to 998 and gives 997 keys; for 3 lines it adds none.
    for (std::int64_t i = 2; i < lines - 1; ++i)
        text += "Key" + std::to_string(i) + "=some value here\r\n";
    text += "[URL]\r\nAddress=example.org\r\n";
    return text;
}

class BenchFile {
public:
    explicit BenchFile(std::int64_t lines) : text_(settingsText(lines)) {
        std::string dir =
            (std::filesystem::temp_directory_path() / "nelvane-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in dir itself, so the paths below can be
        // built only after it succeeds.
        if (::mkdtemp(dir.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir_ = dir;
        path_ = dir + "/nelvane.ini";
        reset();
    }
    // A copy would share the directory, and the first of the two destroyed would delete it under
    // the other.
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;
    ~BenchFile() { std::filesystem::remove_all(dir_); }
    void reset() const { std::ofstream(path_, std::ios::binary | std::ios::trunc) << text_; }
    const std::string& path() const { return path_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::filesystem::path dir_;
    std::string path_;
};

void readFloor(benchmark::State& state) {
    const BenchFile file(state.range(0));
    for (auto _ : state) {
        // Opened anew each round, since the floor covers the opening as well as the reading.
        std::ifstream in(file.path(), std::ios::binary);
        std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(content);
    }
}

void saveFloor(benchmark::State& state) {
    const BenchFile file(state.range(0));
    for (auto _ : state)
        nelvane::saveFileAtomically(file.path(), file.text());
}

void readExistingKey(benchmark::State& state) {
    const BenchFile file(state.range(0));
    std::string value;
    for (auto _ : state) {
        nelvane::IniReadWrite(file.path(), "URL", "Address", "", 1, value);
        benchmark::DoNotOptimize(value);
    }
}

void readMissingKey(benchmark::State& state) {
    const BenchFile file(state.range(0));
    std::string value;
    for (auto _ : state) {
        // "Auto" is not in the text, and a read that misses can add the default to the file.
        // Without the reset, later rounds would find the key and measure a hit. The pause keeps
        // the rewriting out of the timing.
        state.PauseTiming();
        file.reset();
        state.ResumeTiming();
        nelvane::IniReadWrite(file.path(), "URL", "Auto", "0", 1, value);
    }
}

void writeKey(benchmark::State& state) {
    // Needs no reset: the old and new addresses are both 11 characters, so the file keeps its
    // size.
    const BenchFile file(state.range(0));
    std::string unused;
    for (auto _ : state)
        nelvane::IniReadWrite(file.path(), "URL", "Address", "example.net", 0, unused);
}

void lineCounts(benchmark::internal::Benchmark* b) {
    // Three is the least settingsText can give: two headers and one key.
    b->Arg(3)->Arg(1000)->Arg(100000);
}

} // namespace

BENCHMARK(readFloor)->Apply(lineCounts);
BENCHMARK(readExistingKey)->Apply(lineCounts);
BENCHMARK(saveFloor)->Apply(lineCounts);
BENCHMARK(readMissingKey)->Apply(lineCounts);
BENCHMARK(writeKey)->Apply(lineCounts);
