// The countdown to the close on Qt's real timer, as the window runs it: the
// core's test drives a clock of its own, so this is where the timer's running
// state is read from Qt itself.
#include "form_fixture.h"
#include "main_window.h"

#include <QSignalSpy>

class CountdownTest : public QObject {
    Q_OBJECT

private slots:
    // The countdown runs from the first lookup's end: a second lookup's end,
    // some of the time gone, leaves it running where it was.
    void secondLookupsEndDoesNotRestartIt() {
        FormFixture f;
        f.showAndActivate();
        QSignalSpy done(f.form->findChild<TWSocket*>("WSocket1"), &TWSocket::OnDnsLookupDone);
        QVERIFY(!f.timer()->isActive());
        f.open("first.example");
        f.resolver.answer("first.example", ControlledResolver::notFound);
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(f.timer()->isActive());
        QCOMPARE(f.timer()->interval(), nelvane::closeDelayMs);
        // The window's handler ran before the spy saw the signal.
        QTRY_VERIFY_WITH_TIMEOUT(f.timer()->remainingTime() < nelvane::closeDelayMs - 500, 10000);
        const int remaining = f.timer()->remainingTime();
        f.open("second.example");
        f.resolver.answer("second.example", ControlledResolver::notFound);
        QTRY_COMPARE(done.count(), 2);
        QVERIFY(f.timer()->isActive());
        QVERIFY2(f.timer()->remainingTime() <= remaining,
                 qPrintable(QString("%1 ms left after the second lookup's end, %2 before")
                                .arg(f.timer()->remainingTime())
                                .arg(remaining)));
    }
};

QTEST_MAIN(CountdownTest)

#include "countdown_test.moc"
