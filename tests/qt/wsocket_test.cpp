// The lookup component: what completes at once, what is cancelled, what reaches the GUI thread.
#include "controlled_resolver.h"
#include "wsocket.h"

#include <QSignalSpy>
#include <QTest>

class WSocketTest : public QObject {
    Q_OBJECT

private slots:
    void dottedHostCompletesInsideDnsLookup() {
        TWSocket socket(nullptr, [](const std::string&) -> ResolveResult {
            throw std::logic_error("a dotted host must not reach the resolver");
        });
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        socket.DnsLookup(" 010.0.0.1 ");
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(1).value<quint16>(), 0);
        QCOMPARE(socket.DnsResultList(), std::vector<std::string>{"8.0.0.1"});
    }

    void realResolverFindsLocalhost() {
        TWSocket socket(nullptr);
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        socket.DnsLookup("localhost");
        QCOMPARE(done.count(), 0); // a name is looked up off the GUI thread
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).value<QObject*>(), &socket);
        QCOMPARE(done.at(0).at(1).value<quint16>(), 0);
        const auto& addresses = socket.DnsResultList();
        QVERIFY(std::find(addresses.begin(), addresses.end(), "127.0.0.1") != addresses.end());
    }

    void allBroadcastAddressGoesToTheResolver() {
        ControlledResolver resolver;
        TWSocket socket(nullptr, resolver.resolver());
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        socket.DnsLookup("255.255.255.255");
        QCOMPARE(done.count(), 0);
        resolver.answer("255.255.255.255", ControlledResolver::notFound);
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(1).value<quint16>(), 11001);
    }

    // A lookup started early is taken over by the lookup of its host, whether
    // its answer came before (completes inside DnsLookup) or comes after.
    void earlyLookupIsTakenOverByItsHost() {
        for (const bool answeredFirst : {true, false}) {
            ControlledResolver resolver;
            TWSocket socket(nullptr, resolver.resolver());
            QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
            const auto early = EarlyLookup::start("early.example", resolver.resolver());
            socket.adoptEarlyLookup(early);
            QTRY_COMPARE(resolver.asked().size(), std::size_t{1});
            if (answeredFirst) {
                resolver.answer("early.example", {0, {"192.0.2.7"}});
                QTRY_COMPARE(resolver.served(), std::size_t{1});
            }
            socket.DnsLookup("early.example");
            QCOMPARE(done.count(), answeredFirst ? 1 : 0);
            if (!answeredFirst)
                resolver.answer("early.example", {0, {"192.0.2.7"}});
            QTRY_COMPARE(done.count(), 1);
            QCOMPARE(socket.DnsResultList(), std::vector<std::string>{"192.0.2.7"});
            QCOMPARE(resolver.asked(), std::vector<std::string>{"early.example"});
        }
    }

    void earlyLookupOfAnotherHostIsDropped() {
        ControlledResolver resolver;
        TWSocket socket(nullptr, resolver.resolver());
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        socket.adoptEarlyLookup(EarlyLookup::start("early.example", resolver.resolver()));
        socket.DnsLookup("other.example");
        resolver.answer("early.example", {0, {"192.0.2.7"}});
        resolver.answer("other.example", {0, {"192.0.2.8"}});
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(socket.DnsResultList(), std::vector<std::string>{"192.0.2.8"});
        QTest::qWait(50); // the early answer completes nothing
        QCOMPARE(done.count(), 1);
        socket.DnsLookup("early.example"); // dropped: it is asked again
        QTRY_COMPARE(resolver.asked().size(), std::size_t{3});
    }

    void emptyHostIsRefusedAndPendingLookupGoesOn() {
        ControlledResolver resolver;
        TWSocket socket(nullptr, resolver.resolver());
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        socket.DnsLookup("pending.example");
        try {
            socket.DnsLookup("");
            QFAIL("an empty host was accepted");
        } catch (const ESocketException& error) {
            QCOMPARE(error.what(), std::string("DNS lookup: invalid host name."));
        }
        QCOMPARE(done.count(), 0);
        resolver.answer("pending.example", {0, {"192.0.2.7"}});
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(socket.DnsResultList(), std::vector<std::string>{"192.0.2.7"});
    }

    void newLookupCancelsThePendingOne() {
        ControlledResolver resolver;
        TWSocket socket(nullptr, resolver.resolver());
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        socket.DnsLookup("first.example");
        socket.DnsLookup("second.example");
        resolver.answer("first.example", {0, {"192.0.2.1"}});
        resolver.answer("second.example", {0, {"192.0.2.2", "192.0.2.3"}});
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(100); // the first answer must not follow late
        QCOMPARE(done.count(), 1);
        QCOMPARE(socket.DnsResultList(), (std::vector<std::string>{"192.0.2.2", "192.0.2.3"}));
    }

    void failureReportsTheSocketsError() {
        ControlledResolver resolver;
        TWSocket socket(nullptr, resolver.resolver());
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        socket.DnsLookup("nowhere.invalid");
        resolver.answer("nowhere.invalid", {11004, {}});
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(1).value<quint16>(), 11004);
    }

    void destroyedComponentIgnoresALateAnswer() {
        ControlledResolver resolver;
        auto socket = std::make_unique<TWSocket>(nullptr, resolver.resolver());
        socket->DnsLookup("late.example");
        QTRY_COMPARE(resolver.asked().size(), std::size_t{1});
        socket.reset();
        resolver.answer("late.example", {0, {"192.0.2.9"}});
        QTRY_COMPARE(resolver.served(), std::size_t{1});
        QTest::qWait(50); // the answer goes back and finds nobody: the sanitizers watch this
    }
};

QTEST_MAIN(WSocketTest)
#include "wsocket_test.moc"
