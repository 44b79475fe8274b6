// The thread resolution: a name resolved on a thread of its own, its answer
// handed back only through the GUI thread's queue; and on its far side, the
// system's own resolver answering and failing through it.
#include "thread_resolution.h"

#include "held_resolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The GUI thread's queue, which the test runs: a call from another thread waits there.
class GuiQueue {
public:
    nelvane::RunOnGuiThread runOnGuiThread() {
        return [this](std::function<void()> call) {
            const std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
            changed_.notify_all();
        };
    }

    // Waits for a call to be queued; false when none comes, as only a test that hangs meets.
    bool waitForACall() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60),
                                 [this] { return !calls_.empty(); });
    }

    // Runs the calls queued so far, as the GUI thread would.
    void run() {
        std::vector<std::function<void()>> calls;
        {
            const std::lock_guard lock(mutex_);
            calls.swap(calls_);
        }
        for (const auto& call : calls)
            call();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::function<void()>> calls_;
};

struct Completion {
    std::uint16_t error;
    std::vector<std::string> addresses;
    std::thread::id thread;
};

// A lookup whose names THREAD_RESOLUTION resolves, completing into DONE.
class Resolving {
public:
    explicit Resolving(nelvane::Resolver resolver)
        : names_(gui.runOnGuiThread(), std::move(resolver)) {}

    GuiQueue gui; // first made, last gone: a resolver's thread may still queue to it
    std::vector<Completion> done;

    void start(const std::string& host) { lookup_.start(host); }

private:
    void completed(std::uint16_t error) {
        done.push_back({error, lookup_.addresses(), std::this_thread::get_id()});
    }

    nelvane::ThreadResolution names_;
    nelvane::Lookup lookup_{names_, gui.runOnGuiThread(),
                            [this](std::uint16_t error) { completed(error); }};
};

TEST(ThreadResolution, answerCompletesOnlyThroughTheGuiThreadsQueue) {
    HeldResolver resolver;
    Resolving resolving(resolver.resolver());
    resolving.start("host.example");
    resolver.answer("host.example", {0, {"192.0.2.5", "192.0.2.6"}});
    ASSERT_TRUE(resolving.gui.waitForACall());
    EXPECT_TRUE(resolving.done.empty()) << "completed on the resolver's thread";
    resolving.gui.run();
    ASSERT_EQ(resolving.done.size(), 1u);
    EXPECT_EQ(resolving.done[0].error, 0);
    EXPECT_EQ(resolving.done[0].addresses, (std::vector<std::string>{"192.0.2.5", "192.0.2.6"}));
    EXPECT_EQ(resolving.done[0].thread, std::this_thread::get_id());
    EXPECT_EQ(resolver.asked(), std::vector<std::string>{"host.example"});
}

// The system's resolver itself, on the resolution's thread: the machine's own
// name, and a name it refuses without asking the network (a label longer than
// the DNS allows). A number in a short form (127.1), which the lookup leaves
// to the resolver, is no case: 32-bit Wine's resolver asks the DNS for it.
struct SystemCase {
    const char* host;
    std::uint16_t error;
    std::vector<std::string> addresses; // all of them; for "localhost", one they include
};

const SystemCase systemCases[] = {
    {"localhost", 0, {"127.0.0.1"}},
    {"label-longer-than-63-letters-is-refused-by-the-resolver-itself-x.example",
     nelvane::hostNotFoundError,
     {}},
};

void PrintTo(const SystemCase& c, std::ostream* out) {
    *out << c.host;
}

class SystemResolver : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemResolver, answersThroughTheGuiThreadsQueue) {
    const SystemCase& c = GetParam();
    Resolving resolving(nelvane::resolveIPv4);
    resolving.start(c.host);
    ASSERT_TRUE(resolving.gui.waitForACall()) << c.host << ": no answer came";
    EXPECT_TRUE(resolving.done.empty()) << "completed on the resolver's thread";
    resolving.gui.run();
    ASSERT_EQ(resolving.done.size(), 1u);
    const Completion& answer = resolving.done[0];
    EXPECT_EQ(answer.error, c.error) << c.host;
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    if (std::string(c.host) == "localhost")
        EXPECT_NE(std::find(answer.addresses.begin(), answer.addresses.end(), c.addresses[0]),
                  answer.addresses.end())
            << "localhost has no 127.0.0.1";
    else
        EXPECT_EQ(answer.addresses, c.addresses) << c.host;
}

INSTANTIATE_TEST_SUITE_P(ThreadResolution, SystemResolver, ::testing::ValuesIn(systemCases));

} // namespace
