// The Windows lookup component on its own path: the sockets' asynchronous
// lookup, its completion message, the cancelled request's late answer, and the
// early lookup's answer handed over from its thread.
#include "message_pump_win32.h"
#include "wsocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Completion {
    std::uint16_t error;
    std::vector<std::string> addresses;
    DWORD thread;
};

class WSocket : public ::testing::Test {
protected:
    WSocket() {
        socket->OnDnsLookupDone = [this](TWSocket* Sender, std::uint16_t Error) {
            EXPECT_EQ(Sender, socket.get());
            done.push_back({Error, Sender->DnsResultList(), ::GetCurrentThreadId()});
        };
    }

    bool pumpUntil(const std::function<bool()>& condition) {
        return nelvane::testing::pumpUntil(condition, nelvane::testing::dispatchQueued);
    }

    std::unique_ptr<TWSocket> socket = std::make_unique<TWSocket>(::GetModuleHandleA(nullptr));
    std::vector<Completion> done;
};

bool hasLoopback(const std::vector<std::string>& addresses) {
    return std::find(addresses.begin(), addresses.end(), "127.0.0.1") != addresses.end();
}

TEST_F(WSocket, socketsResolveANameToTheWindowsThread) {
    socket->DnsLookup("localhost");
    EXPECT_TRUE(done.empty()) << "a name is looked up asynchronously";
    EXPECT_EQ(socket->unansweredRequests(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].error, 0);
    EXPECT_TRUE(hasLoopback(done[0].addresses));
    EXPECT_EQ(done[0].thread, ::GetCurrentThreadId());
    EXPECT_EQ(socket->unansweredRequests(), 0u) << "the answer's buffer was kept";
}

TEST_F(WSocket, nameWithNoAsciiFormFailsAtOnce) {
    socket->DnsLookup("\xFC" + std::string(60, 'a') + ".example");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].error, nelvane::hostNotFoundError);
    EXPECT_EQ(socket->unansweredRequests(), 0u);
}

// A request cancelled while the system resolves it may still complete (Wine
// cancels none): its buffer lives until then, and its answer completes nothing.
TEST_F(WSocket, cancelledRequestsAnswerCompletesNothing) {
    socket->DnsLookup("localhost");
    socket->CancelDnsLookup();
    socket->DnsLookup("localhost");
    ASSERT_TRUE(pumpUntil([&] { return socket->unansweredRequests() == 0; }));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(hasLoopback(done[0].addresses));
}

TEST_F(WSocket, earlyLookupsAnswerFromItsThreadReachesTheWindowsThread) {
    const auto early = std::make_shared<nelvane::EarlyLookup>("early.example");
    socket->adoptEarlyLookup(early);
    socket->DnsLookup("early.example");
    std::thread([early] { early->finish({0, {"192.0.2.7"}}); }).join();
    EXPECT_TRUE(done.empty()) << "completed on the resolver's thread";
    ASSERT_TRUE(pumpUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done[0].addresses, std::vector<std::string>{"192.0.2.7"});
    EXPECT_EQ(done[0].thread, ::GetCurrentThreadId());
    EXPECT_EQ(socket->unansweredRequests(), 0u) << "the early host asked the sockets";
}

// Gone, the component takes no answer: the sockets' message for its request
// and the early lookup's queued call find no window.
TEST_F(WSocket, destroyedComponentTakesNoAnswer) {
    const auto early = std::make_shared<nelvane::EarlyLookup>("early.example");
    socket->adoptEarlyLookup(early);
    socket->DnsLookup("early.example");
    socket->DnsLookup("localhost"); // drops the early lookup, which answers into the void
    socket.reset();
    std::thread([early] { early->finish({0, {"192.0.2.7"}}); }).join();
    // A component made after it, whose answer comes after the other's.
    socket = std::make_unique<TWSocket>(::GetModuleHandleA(nullptr));
    socket->OnDnsLookupDone = [this](TWSocket*, std::uint16_t Error) {
        done.push_back({Error, {}, ::GetCurrentThreadId()});
    };
    socket->DnsLookup("localhost");
    ASSERT_TRUE(pumpUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done.size(), 1u);
}

} // namespace
