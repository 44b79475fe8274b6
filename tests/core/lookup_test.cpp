// The lookup's rules: the host asked, what completes at once, the cancel, the
// early lookup's takeover, and which answer counts. The test answers every
// lookup itself and runs the GUI thread's queue when it says so.
#include "lookup.h"

#include "controlled_resolver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// One call of the completion handler: its error code and the addresses the lookup held at that
// moment. The defaulted comparison lets whole lists of completions be compared, so a missing,
// extra or reordered completion fails a case.
struct Completion {
    std::uint16_t error;
    std::vector<std::string> addresses;
    bool operator==(const Completion&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Completion& c) {
    out << '{' << c.error;
    for (const std::string& address : c.addresses)
        out << ' ' << address;
    return out << '}';
}

// One thing that happens to the lookup, in a case's order.
struct Step {
    // The kind decides which other fields count: open, answer and early use the host, answer and
    // answerEarly use the result, and the rest use neither.
    enum Kind { open, answer, cancel, early, answerEarly, runGuiThread, failNextStart } kind;
    std::string host;
    nelvane::ResolveResult result;
};

Step open(std::string host) {
    return {Step::open, std::move(host), {}};
}
Step answer(std::string host, nelvane::ResolveResult result) {
    return {Step::answer, std::move(host), std::move(result)};
}
// A lookup of HOST started before the window, adopted by the component.
Step early(std::string host) {
    return {Step::early, std::move(host), {}};
}
// The early lookup's answer, on its resolver's thread.
Step answerEarly(nelvane::ResolveResult result) {
    return {Step::answerEarly, {}, std::move(result)};
}
const Step cancel{Step::cancel, {}, {}};
const Step runGuiThread{Step::runGuiThread, {}, {}};
const Step failNextStart{Step::failNextStart, {}, {}};

// The two successes hold different addresses, so a completion shows which answer it came from.
const nelvane::ResolveResult one{0, {"192.0.2.1"}};
const nelvane::ResolveResult two{0, {"192.0.2.2", "192.0.2.3"}};
const nelvane::ResolveResult notFound{nelvane::hostNotFoundError, {}};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Completion> completions;
    std::vector<std::string> asked;
    // The default lets a case without a refused open leave this list out, and expectRun then
    // demands that nothing was thrown.
    std::vector<std::string> refused = {}; // the messages of the opens that threw
};

class Steps {
public:
    explicit Steps(const std::vector<Step>& steps) {
        for (const Step& step : steps)
            take(step);
    }

    ControlledResolver names;
    std::vector<Completion> completions;
    std::vector<std::string> refused;
    std::vector<std::function<void()>> guiThread; // the calls queued to it, not yet run

private:
    void take(const Step& step) {
        switch (step.kind) {
        case Step::open:
            try {
                lookup.start(step.host);
            } catch (const nelvane::ESocketException& error) {
                refused.push_back(error.what());
            }
            break;
        case Step::answer:
            names.answer(step.host, step.result);
            break;
        case Step::cancel:
            lookup.cancel();
            break;
        case Step::early:
            // The test keeps its own share of the early lookup, so a later answerEarly step can
            // finish it even after the component has dropped it.
            earlyLookup = std::make_shared<nelvane::EarlyLookup>(step.host);
            lookup.adoptEarlyLookup(earlyLookup);
            break;
        case Step::answerEarly:
            // Needs an early step before it, since the pointer starts out null. The call is made
            // directly on the test's thread; what is meant for the GUI thread waits in guiThread
            // until a runGuiThread step.
            earlyLookup->finish(step.result);
            break;
        case Step::runGuiThread:
            // The queue is emptied into a local list before the calls run. A call that queues
            // another would otherwise grow the vector being walked; this way the new call waits
            // for the next runGuiThread step.
            for (auto calls = std::exchange(guiThread, {}); auto& call : calls)
                call();
            break;
        case Step::failNextStart:
            names.failNext = true;
            break;
        }
    }

    std::shared_ptr<nelvane::EarlyLookup> earlyLookup;
    void runOnGuiThread(std::function<void()> call) { guiThread.push_back(std::move(call)); }
    // The addresses are copied while the handler runs, so a later open cannot change what was
    // recorded.
    void complete(std::uint16_t error) { completions.push_back({error, lookup.addresses()}); }
    // Both callbacks hold this object's address, so a Steps must stay where it was built.
    nelvane::Lookup lookup{names, std::bind_front(&Steps::runOnGuiThread, this),
                           std::bind_front(&Steps::complete, this)};
};

// Compares the whole outcome, so an empty list in a case is a demand too: no completion, no name
// asked or no error.
void expectRun(const Case& c) {
    SCOPED_TRACE(c.name);
    const Steps run(c.steps);
    EXPECT_EQ(run.completions, c.completions);
    EXPECT_EQ(run.names.asked(), c.asked);
    EXPECT_EQ(run.refused, c.refused);
}

const std::string invalid = "DNS lookup: invalid host name.";

TEST(Lookup, asksForTheHostAsFarAsItsFirstNul) {
    // The s suffix keeps the bytes past a NUL in the literal; as a plain C string,
    // "nul.example\0after" would end at the NUL before the lookup saw it. In the failing start the
    // name is missing from the asked list, while the error text carries it.
    const Case cases[] = {
        {"a name", {open("host.example")}, {}, {"host.example"}},
        {"spaces kept", {open(" spaced.example ")}, {}, {" spaced.example "}},
        {"cut at a NUL", {open("nul.example\0after"s)}, {}, {"nul.example"}},
        {"no host", {open("")}, {}, {}, {invalid}},
        {"nothing before a NUL", {open("\0after.example"s)}, {}, {}, {invalid}},
        {"a start that fails",
         {failNextStart, open("host.example")},
         {},
         {},
         {"host.example: can't start DNS lookup, error #8"}},
        {"its answer",
         {open("host.example"), answer("host.example", two)},
         {{0, two.addresses}},
         {"host.example"}},
        {"its failure",
         {open("nowhere.invalid"), answer("nowhere.invalid", {11004, {}})},
         {{11004, {}}},
         {"nowhere.invalid"}},
    };
    for (const Case& c : cases)
        expectRun(c);
}

TEST(Lookup, completesADottedAddressBeforeOpenReturns) {
    const Case cases[] = {
        {"an address", {open("127.0.0.1")}, {{0, {"127.0.0.1"}}}, {}},
        {"in its normal form", {open(" 010.0.0.1 ")}, {{0, {"8.0.0.1"}}}, {}},
        {"cut at a NUL", {open("127.0.0.2\0.example"s)}, {{0, {"127.0.0.2"}}}, {}},
        {"the broadcast address is a name", {open("255.255.255.255")}, {}, {"255.255.255.255"}},
        {"five parts are a name", {open("1.2.3.4.5")}, {}, {"1.2.3.4.5"}},
        {"while a name is pending, whose answer then counts no more",
         {open("slow.example"), open("127.0.0.2"), answer("slow.example", one)},
         {{0, {"127.0.0.2"}}},
         {"slow.example"}},
    };
    for (const Case& c : cases)
        expectRun(c);
}

TEST(Lookup, countsOnlyTheAnswerOfTheLookupPending) {
    // The last cases fix an order inside the open: an empty host is refused before the pending
    // lookup is touched, so its answer still counts, while a start that fails comes after the
    // cancel, so the first host's answer is lost.
    const Case cases[] = {
        {"a second open cancels the first, answered first",
         {open("first.example"), open("second.example"), answer("first.example", one),
          answer("second.example", two)},
         {{0, two.addresses}},
         {"first.example", "second.example"}},
        {"a second open cancels the first, answered last",
         {open("first.example"), open("second.example"), answer("second.example", two),
          answer("first.example", one)},
         {{0, two.addresses}},
         {"first.example", "second.example"}},
        {"the same host twice: the second lookup's answer",
         {open("same.example"), open("same.example"), answer("same.example", two)},
         {{0, two.addresses}},
         {"same.example", "same.example"}},
        {"a cancel",
         {open("slow.example"), cancel, answer("slow.example", one)},
         {},
         {"slow.example"}},
        {"a refused open leaves the pending lookup be",
         {open("pending.example"), open(""), answer("pending.example", one)},
         {{0, one.addresses}},
         {"pending.example"},
         {invalid}},
        {"a start that fails has cancelled the pending lookup",
         {open("first.example"), failNextStart, open("second.example"),
          answer("first.example", one)},
         {},
         {"first.example"},
         {"second.example: can't start DNS lookup, error #8"}},
        {"an answer given twice counts once",
         {open("once.example"), answer("once.example", one), answer("once.example", one)},
         {{0, one.addresses}},
         {"once.example"}},
        {"after a completion, the next open looks up again",
         {open("127.0.0.1"), open("again.example"), answer("again.example", notFound)},
         {{0, {"127.0.0.1"}}, {nelvane::hostNotFoundError, {}}},
         {"again.example"}},
    };
    for (const Case& c : cases)
        expectRun(c);
}

TEST(Lookup, cancelsThePlatformsLookupItReplaces) {
    Steps run({open("first.example"), open("second.example"), open("127.0.0.1"), cancel});
    // The platform's lookups are numbered from 1. The second open cancels 1 and the dotted address
    // cancels 2. The final cancel finds nothing pending, because the dotted address had already
    // completed, and so adds no third entry.
    EXPECT_EQ(run.names.cancelled, (std::vector<std::uint64_t>{1, 2}));
}

TEST(Lookup, takesOverTheEarlyLookupOfItsHostOnly) {
    // An empty asked list shows that the early lookup served the open. Where the host appears
    // there, the early lookup had been dropped or used up, and the platform was asked afresh.
    // Without a runGuiThread step, an answer that comes after the open completes nothing yet.
    const Case cases[] = {
        {"answered before the open: at once",
         {early("early.example"), answerEarly(one), open("early.example")},
         {{0, one.addresses}},
         {}},
        {"answered after the open: on the GUI thread",
         {early("early.example"), open("early.example"), answerEarly(one), runGuiThread},
         {{0, one.addresses}},
         {}},
        {"answered after the open, the GUI thread not yet run",
         {early("early.example"), open("early.example"), answerEarly(one)},
         {},
         {}},
        {"its failure",
         {early("early.example"), open("early.example"), answerEarly(notFound), runGuiThread},
         {{nelvane::hostNotFoundError, {}}},
         {}},
        {"another host's open drops it",
         {early("early.example"), open("other.example"), answerEarly(one), runGuiThread,
          answer("other.example", two)},
         {{0, two.addresses}},
         {"other.example"}},
        {"dropped, its host is asked again",
         {early("early.example"), open("other.example"), open("early.example")},
         {},
         {"other.example", "early.example"}},
        {"a cancel drops it",
         {early("early.example"), cancel, open("early.example")},
         {},
         {"early.example"}},
        {"a dotted open drops it",
         {early("127.0.0.1.example"), open("127.0.0.1"), open("127.0.0.1.example")},
         {{0, {"127.0.0.1"}}},
         {"127.0.0.1.example"}},
        {"exactly its host: spaces make another",
         {early("early.example"), open(" early.example")},
         {},
         {" early.example"}},
        {"taken over once: a second open asks",
         {early("early.example"), answerEarly(one), open("early.example"), open("early.example")},
         {{0, one.addresses}},
         {"early.example"}},
        {"taken over, then replaced: its late answer counts no more",
         {early("early.example"), open("early.example"), open("next.example"), answerEarly(one),
          runGuiThread, answer("next.example", two)},
         {{0, two.addresses}},
         {"next.example"}},
        {"a refused open keeps it",
         {early("early.example"), open(""), open("early.example"), answerEarly(one), runGuiThread},
         {{0, one.addresses}},
         {},
         {invalid}},
    };
    for (const Case& c : cases)
        expectRun(c);
}

} // namespace
