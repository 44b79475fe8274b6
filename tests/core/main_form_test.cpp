// The main window's behaviour: the first activation, Auto, the countdown and
// the close, against controls, settings and a clock the test holds, with every
// lookup answered by the test.
#include "main_form.h"

#include "controlled_resolver.h"
#include "error_text.h"
#include "file_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using namespace std::string_literals;
using std::chrono::milliseconds;

namespace {

using Pages = std::vector<std::string>;

// The controls: what the window shows, and what reached the desktop.
class Controls : public nelvane::FormView {
public:
    std::string hostBoxText() const override { return box; }
    void showHost(const std::string& bytes) override {
        // With no NUL in the bytes, find returns npos and substr keeps them all;
        // "nul.example\0after" is cut to "nul.example".
        box = bytes.substr(0, bytes.find('\0')); // as far as a box shows
        // The edit notice comes while the form is still inside its own showHost call. The
        // "untouched, past a NUL" case below expects the bytes after the NUL to be saved all the
        // same, so this notice must not pass for an edit by the user.
        onEdited();
    }
    bool autoChecked() const override { return autoBox; }
    void checkAuto(bool checked) override { autoBox = checked; }
    // Takes the same wired path as a user's click, so an error from an Open that the activation
    // itself clicks is reported by the click's own handler.
    void clickOpen() override { onOpen(); }
    void openPage(const std::string& url) override { pages.push_back(url); }
    void closeWindow() override { onClose(); }

    std::string box;
    bool autoBox = false;
    Pages pages;
    // Counted in Window::close, so it covers both the closes the form asks for and those a test
    // makes directly.
    int closes = 0;
    // Empty until Window's constructor sets them; calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> onEdited, onOpen, onClose;
};

// The settings file, as the store reads and writes it.
class Settings : public nelvane::SettingsStore {
public:
    std::string readHost() override {
        // Counted before the throw, so a read that fails is a read too.
        ++reads;
        if (unreadable)
            throw nelvane::FileError("Cannot create file \"nelvane.ini\". Is a directory.");
        return host;
    }
    bool readAutoOpen() override { return autoOpen; }
    void write(const std::string& savedHost, bool savedAuto) override {
        // Throws before anything is recorded, so a failed save leaves the saved list as it was.
        if (unwritable)
            throw nelvane::FileError("Cannot create file \"nelvane.ini\". Is a directory.");
        saved.push_back({savedHost, savedAuto});
    }

    std::string host;
    bool autoOpen = false;
    bool unreadable = false, unwritable = false;
    int reads = 0;
    std::vector<std::pair<std::string, bool>> saved;
};

// A countdown on a clock that only the test moves.
class Clock : public nelvane::Countdown {
public:
    // A start while running replaces the end. That is what lets a test notice a restart: started
    // at 0 ms and again at 2000 ms, the end would move from 4000 to 6000.
    void start(milliseconds delay) override { end = now + delay; }
    void stop() override { end.reset(); }
    bool running() const override { return end.has_value(); }

    // Moves the clock on by STEP; a countdown that ends meanwhile ends at its time.
    void advance(milliseconds step) {
        const milliseconds until = now + step;
        // The end itself counts as reached: with the end at 4000 and the clock at 3999, a step of
        // 1 ms fires it and a step of 0 does not.
        if (end && *end <= until) {
            now = *end;
            // Cleared before the callback, so the countdown no longer runs while its handler does,
            // and a start made inside the handler would not be wiped afterwards.
            end.reset();
            onEnd();
        }
        // The rest of the step passes after the handler has run. At most one end fires per call.
        now = until;
    }

    milliseconds now{0};
    std::optional<milliseconds> end;
    std::function<void()> onEnd;
};

// The window's behaviour wired as a front end wires it: each handler's error
// goes to the error box, the countdown's end closes the window, and the close
// runs the close handler.
class Window {
public:
    // The handlers capture this window's address, so a Window must stay where it was built and not
    // be copied. They are set in the constructor's body, once all the members they use exist.
    Window() {
        controls.onEdited = [this] { form.hostEdited(); };
        controls.onOpen = [this] { handle([this] { form.open(); }); };
        controls.onClose = [this] { close(); };
        clock.onEnd = [this] { handle([this] { form.countdownEnded(); }); };
    }

    void activate() {
        // The form itself says whether this activation is the first; for later ones nothing more
        // is called.
        if (form.firstActivation())
            handle([this] { form.activate(); });
    }
    void type(const std::string& text) {
        // The box is set directly, not through showHost, so typed text keeps a NUL and what
        // follows it. It changes before the notice, so a form that reads the box on being told
        // finds the new text.
        controls.box = text;
        form.hostEdited();
    }
    void clickOpen() { controls.onOpen(); }
    void open(const std::string& text) {
        type(text);
        clickOpen();
    }
    void close() {
        // Counted before the handler runs, so a close whose save throws still counts as one.
        ++controls.closes;
        handle([this] { form.close(); });
    }

    Controls controls;
    Settings settings;
    ControlledResolver names;
    std::vector<std::function<void()>> guiThread;
    // Calls handed to the GUI thread wait in guiThread until a test runs them. Answers given
    // through names need no such run here: the tests expect their effects as soon as answer
    // returns. Only the early lookup's late answer goes through the queue.
    nelvane::Lookup lookup{
        names, [this](std::function<void()> call) { guiThread.push_back(std::move(call)); },
        [this](std::uint16_t error) { handle([this, error] { form.lookupDone(error); }); }};
    Clock clock;
    // The form is built from the controls, settings, lookup and clock, so it is declared after
    // them and destroyed before them.
    nelvane::MainForm form{controls, settings, lookup, clock};
    std::vector<std::string> errorBoxes;

    // Runs the calls queued to the GUI thread, as its event loop would.
    void runGuiThread() {
        // The queue is emptied before the calls run, so a call that queues another does not
        // disturb the vector being walked; the new one waits for the next run.
        for (auto calls = std::exchange(guiThread, {}); auto& call : calls)
            call();
    }

private:
    void handle(const std::function<void()>& handler) {
        nelvane::runHandler(
            handler, [this](const std::exception& error) { errorBoxes.push_back(error.what()); });
    }
};

const nelvane::ResolveResult found{0, {"192.0.2.20", "192.0.2.10"}};

// The first activation: the settings read once into the controls, and Open
// clicked when Auto is on.
TEST(MainForm, firstActivationShowsTheSettingsAndOpensWhenAutoIsOn) {
    // A name is only asked for here, as no answer is given, so it shows neither page nor
    // countdown. An address needs no resolver: its page is open and the countdown running when the
    // activation returns.
    const struct {
        const char* name;
        std::string host;
        bool autoOpen;
        std::string box;
        std::vector<std::string> asked;
        Pages pages;
        bool countdown;
        std::vector<std::string> errors;
    } cases[] = {
        {"nothing stored", "", false, "", {}, {}, false, {}},
        {"a host, Auto off", "kept.example", false, "kept.example", {}, {}, false, {}},
        {"a name, Auto on", "kept.example", true, "kept.example", {"kept.example"}, {}, false, {}},
        {"an address, Auto on", "127.0.0.1", true, "127.0.0.1", {}, {"http://127.0.0.1"}, true, {}},
        {"no host, Auto on", "", true, "", {}, {}, false, {"DNS lookup: invalid host name."}},
        {"bytes past a NUL, Auto on",
         "nul.example\0after"s,
         true,
         "nul.example",
         {"nul.example"},
         {},
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.settings.host = c.host;
        w.settings.autoOpen = c.autoOpen;
        w.activate();
        EXPECT_EQ(w.controls.box, c.box);
        EXPECT_EQ(w.controls.autoBox, c.autoOpen);
        EXPECT_EQ(w.names.asked(), c.asked);
        EXPECT_EQ(w.controls.pages, c.pages);
        EXPECT_EQ(w.clock.running(), c.countdown);
        EXPECT_EQ(w.errorBoxes, c.errors);
        EXPECT_EQ(w.controls.closes, 0);
    }
}

TEST(MainForm, readsTheSettingsAtTheFirstActivationOnly) {
    Window w;
    w.settings.host = "127.0.0.1";
    w.settings.autoOpen = true;
    w.activate();
    // Typed between activations, so a second reading of the settings would show as the old host
    // back in the box.
    w.type("typed.example");
    w.activate();
    w.activate();
    EXPECT_EQ(w.settings.reads, 1);
    EXPECT_EQ(w.controls.box, "typed.example");
    EXPECT_EQ(w.controls.pages, Pages{"http://127.0.0.1"});
}

TEST(MainForm, unreadableSettingsShowTheErrorAndOpenNothing) {
    Window w;
    w.settings.unreadable = true;
    // Auto is stored as on, so an Open that went ahead despite the failed read would show.
    w.settings.autoOpen = true;
    w.activate();
    EXPECT_EQ(w.errorBoxes,
              std::vector<std::string>{"Cannot create file \"nelvane.ini\". Is a directory."});
    EXPECT_TRUE(w.names.asked().empty());
    EXPECT_TRUE(w.controls.pages.empty());
    EXPECT_FALSE(w.controls.autoBox);
}

// What the close saves and what Open looks up: the stored bytes while the box
// is unedited, the box's text once edited; Auto as the box is at the close.
TEST(MainForm, savesAndLooksUpTheHostAndAutoAsTheyAreAtTheClose) {
    // An empty typed leaves the box unedited, and an empty autoAtClose leaves Auto as the
    // activation set it.
    const struct {
        const char* name;
        std::string stored;
        bool storedAuto;
        std::optional<std::string> typed;
        std::optional<bool> autoAtClose;
        std::string lookedUp;
        std::pair<std::string, bool> saved;
    } cases[] = {
        {"untouched", "kept.example", false, {}, {}, "kept.example", {"kept.example", false}},
        {"untouched, past a NUL",
         "nul.example\0after"s,
         false,
         {},
         {},
         "nul.example\0after"s,
         {"nul.example\0after"s, false}},
        {"edited",
         "kept.example",
         false,
         "typed.example",
         {},
         "typed.example",
         {"typed.example", false}},
        {"Auto ticked", "kept.example", false, {}, true, "kept.example", {"kept.example", true}},
        {"Auto unticked", "127.0.0.1", true, {}, false, "127.0.0.1", {"127.0.0.1", false}},
        {"Auto kept on", "127.0.0.1", true, "127.0.0.2", {}, "127.0.0.2", {"127.0.0.2", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.settings.host = c.stored;
        w.settings.autoOpen = c.storedAuto;
        w.activate();
        if (c.typed)
            w.type(*c.typed);
        // Changed after the activation has acted on the stored value, so it can affect only what
        // the close saves.
        if (c.autoAtClose)
            w.controls.autoBox = *c.autoAtClose;
        w.clickOpen();
        if (const auto asked = w.names.asked(); !asked.empty())
            EXPECT_EQ(asked.back(), nelvane::lookupHost(c.lookedUp));
        else
            EXPECT_EQ(w.controls.pages.back(), "http://" + nelvane::lookupHost(c.lookedUp));
        w.close();
        // Comparing the whole list also requires that the close saves exactly once.
        EXPECT_EQ(w.settings.saved, (std::vector<std::pair<std::string, bool>>{c.saved}));
    }
}

TEST(MainForm, opensTheFirstAddressOfAnAnswerAndNothingOfAFailure) {
    const struct {
        const char* name;
        nelvane::ResolveResult answer;
        Pages pages;
    } cases[] = {
        {"several addresses", found, {"http://192.0.2.20"}},
        {"one address", {0, {"192.0.2.1"}}, {"http://192.0.2.1"}},
        {"no such host", {nelvane::hostNotFoundError, {}}, {}},
        {"no data", {11004, {}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.activate();
        w.open("host.example");
        EXPECT_FALSE(w.clock.running());
        w.names.answer("host.example", c.answer);
        EXPECT_EQ(w.controls.pages, c.pages);
        EXPECT_TRUE(w.clock.running()) << "every completion counts down";
        // A failed lookup is not an error for the box: it opens no page and says nothing.
        EXPECT_TRUE(w.errorBoxes.empty());
    }
}

// The countdown: 4000 ms from the first completion, whatever follows.
TEST(MainForm, closesFourSecondsAfterTheFirstCompletion) {
    const struct {
        const char* name;
        std::function<void(Window&)> events; // from the first completion at 0 ms on
        milliseconds closedAt;
    } cases[] = {
        {"one completion", [](Window&) {}, 4000ms},
        {"a second completion 2 s later",
         [](Window& w) {
             w.open("second.example");
             w.clock.advance(2000ms);
             w.names.answer("second.example", found);
         },
         4000ms},
        {"an address opened 3999 ms later",
         [](Window& w) {
             w.clock.advance(3999ms);
             w.open("127.0.0.2");
         },
         4000ms},
        {"a refused open meanwhile",
         [](Window& w) {
             w.clock.advance(1000ms);
             w.open("");
         },
         4000ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.activate();
        w.open("first.example");
        w.clock.advance(10000ms); // a pending lookup counts nothing down
        EXPECT_EQ(w.controls.closes, 0);
        // Puts the first completion at 0 ms, so closedAt can be read as time since then. The clock
        // may be set back because no countdown is running, whose end is an absolute time.
        w.clock.now = 0ms;
        w.names.answer("first.example", {nelvane::hostNotFoundError, {}});
        c.events(w);
        // Stops at 3999 ms wherever the events left the clock: from 2000 the step is 1999, from
        // 3999 it is 0.
        w.clock.advance(c.closedAt - w.clock.now - 1ms);
        EXPECT_EQ(w.controls.closes, 0) << "closed before the countdown ended";
        w.clock.advance(1ms);
        EXPECT_EQ(w.controls.closes, 1);
        EXPECT_FALSE(w.clock.running()) << "the close stops the countdown";
        w.clock.advance(10000ms);
        EXPECT_EQ(w.controls.closes, 1);
    }
}

TEST(MainForm, refusedOpensCountNothingDown) {
    Window w;
    w.activate();
    w.open("");
    // The s suffix keeps the bytes from the NUL on. The host ends at that NUL, so this is refused
    // like the empty one, giving the second error.
    w.open("\0after"s);
    w.clock.advance(10000ms);
    EXPECT_EQ(w.errorBoxes.size(), 2u);
    EXPECT_FALSE(w.clock.running());
    EXPECT_EQ(w.controls.closes, 0);
}

// The close: the pending lookup cancelled, the countdown stopped, the
// settings saved, even when the save fails.
TEST(MainForm, closeCancelsTheLookupAndStopsTheCountdown) {
    const struct {
        const char* name;
        bool saveFails;
    } cases[] = {{"saved", false}, {"the save fails", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.activate();
        w.open("127.0.0.1");
        // The address has completed and started the countdown; this name stays pending, so the
        // close meets both at once.
        w.open("slow.example");
        w.settings.unwritable = c.saveFails;
        w.close();
        EXPECT_FALSE(w.clock.running());
        // An answer after the close: a lookup still alive would open a second page.
        w.names.answer("slow.example", found);
        w.clock.advance(10000ms);
        EXPECT_EQ(w.controls.pages, Pages{"http://127.0.0.1"});
        EXPECT_EQ(w.controls.closes, 1);
        EXPECT_EQ(w.settings.saved.size(), c.saveFails ? 0u : 1u);
        EXPECT_EQ(w.errorBoxes.size(), c.saveFails ? 1u : 0u);
        EXPECT_TRUE(w.guiThread.empty());
    }
}

// Auto's early lookup: the first activation's Open of its host takes it over.
TEST(MainForm, autosOpenTakesOverTheEarlyLookup) {
    for (const bool answeredFirst : {true, false}) {
        SCOPED_TRACE(answeredFirst ? "answered before the activation" : "answered after it");
        Window w;
        w.settings.host = "early.example";
        w.settings.autoOpen = true;
        const auto early = std::make_shared<nelvane::EarlyLookup>("early.example");
        // Adopted before the activation, whose Open is to take it over; the test keeps its own
        // pointer to finish it with.
        w.lookup.adoptEarlyLookup(early);
        if (answeredFirst)
            early->finish(found);
        w.activate();
        if (!answeredFirst) {
            EXPECT_TRUE(w.controls.pages.empty());
            early->finish(found);
            w.runGuiThread();
        }
        EXPECT_EQ(w.controls.pages, Pages{"http://192.0.2.20"});
        // The resolver is not asked again for a host the early lookup already covers.
        EXPECT_TRUE(w.names.asked().empty());
        EXPECT_TRUE(w.clock.running());
    }
}

} // namespace
