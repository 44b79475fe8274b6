// The Qt lookup component: its names resolved by the system's resolver on a
// thread of their own, the answer handed back on the GUI thread (the lookup's
// rules: tests/core/lookup_test.cpp; the thread resolution's own side:
// tests/core/thread_resolution_test.cpp).
#include "controlled_resolver.h"
#include "held_resolver.h"
#include "thread_resolution.h"
#include "wsocket.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

class WSocketTest : public QObject {
    Q_OBJECT

private slots:
    void realResolverFindsLocalhostOnTheGuiThread() {
        TWSocket socket(nullptr);
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        const QThread* answeredOn = nullptr;
        connect(&socket, &TWSocket::OnDnsLookupDone, this,
                [&answeredOn] { answeredOn = QThread::currentThread(); });
        socket.DnsLookup("localhost");
        QCOMPARE(done.count(), 0); // a name is looked up off the GUI thread
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(answeredOn, QCoreApplication::instance()->thread());
        QCOMPARE(done.at(0).at(0).value<QObject*>(), &socket);
        QCOMPARE(done.at(0).at(1).value<quint16>(), 0);
        const auto& addresses = socket.DnsResultList();
        QVERIFY(std::find(addresses.begin(), addresses.end(), "127.0.0.1") != addresses.end());
    }

    // A lookup started early is taken over by the lookup of its host, whether
    // its answer came before (completes inside DnsLookup) or comes after.
    void earlyLookupIsTakenOverByItsHost() {
        for (const bool answeredFirst : {true, false}) {
            HeldResolver resolver;
            ControlledResolver names; // the component's own: never asked
            TWSocket socket(nullptr);
            socket.resolveNamesBy(names);
            QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
            const auto early = nelvane::EarlyLookup::start("early.example", resolver.resolver());
            socket.adoptEarlyLookup(early);
            QTRY_COMPARE(resolver.asked().size(), std::size_t{1});
            if (answeredFirst) {
                resolver.answer("early.example", {0, {"192.0.2.7"}});
                // The resolver has returned, and its thread has handed the answer
                // over and let go of the lookup: the test's and the socket's remain.
                QTRY_COMPARE(resolver.served(), std::size_t{1});
                QTRY_COMPARE(early.use_count(), 2L);
            }
            socket.DnsLookup("early.example");
            QCOMPARE(done.count(), answeredFirst ? 1 : 0);
            if (!answeredFirst)
                resolver.answer("early.example", {0, {"192.0.2.7"}});
            QTRY_COMPARE(done.count(), 1);
            QCOMPARE(socket.DnsResultList(), std::vector<std::string>{"192.0.2.7"});
            QCOMPARE(resolver.asked(), std::vector<std::string>{"early.example"});
            QVERIFY(names.asked().empty());
        }
    }

    // A held answer from a resolver thread, through the component's hand-over.
    void failureReportsTheSocketsError() {
        HeldResolver resolver;
        TWSocket socket(nullptr);
        nelvane::ThreadResolution names(socket.runOnGuiThread(), resolver.resolver());
        socket.resolveNamesBy(names);
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        socket.DnsLookup("nowhere.invalid");
        resolver.answer("nowhere.invalid", {11004, {}});
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(1).value<quint16>(), 11004);
    }

    // The answer goes back and finds nobody: the sanitizers watch this.
    void destroyedComponentIgnoresALateAnswer() {
        HeldResolver resolver;
        // Held by the lookup's thread too, until it has handed its answer back.
        const auto held = std::make_shared<int>();
        auto socket = std::make_unique<TWSocket>(nullptr);
        nelvane::ThreadResolution names(
            socket->runOnGuiThread(),
            [held, ask = resolver.resolver()](const std::string& host) { return ask(host); });
        socket->resolveNamesBy(names);
        socket->DnsLookup("late.example");
        QTRY_COMPARE(resolver.asked().size(), std::size_t{1});
        socket.reset();
        resolver.answer("late.example", {0, {"192.0.2.9"}});
        QTRY_COMPARE(held.use_count(), 2L); // the test's and the resolution's: the thread's is gone
        QCoreApplication::processEvents();  // a call queued to the component would run here
    }
};

QTEST_MAIN(WSocketTest)
#include "wsocket_test.moc"
