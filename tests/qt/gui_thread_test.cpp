// The lookup component's way back to the GUI thread, through Qt's real event
// loop: the core's tests run their queue themselves.
#include "thread_resolution.h"
#include "wsocket.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

class GuiThreadTest : public QObject {
    Q_OBJECT

private slots:
    // The resolver runs on a thread of its own; its answer, and the
    // component's signal with it, come on the GUI thread.
    void answerComesOnTheGuiThread() {
        std::atomic<QThread*> resolvedOn = nullptr;
        TWSocket socket(nullptr);
        nelvane::ThreadResolution names(socket.runOnGuiThread(), [&resolvedOn](const std::string&) {
            resolvedOn = QThread::currentThread();
            return nelvane::ResolveResult{0, {"192.0.2.1"}};
        });
        socket.resolveNamesBy(names);
        QThread* doneOn = nullptr;
        connect(
            &socket, &TWSocket::OnDnsLookupDone, this,
            [&doneOn] { doneOn = QThread::currentThread(); }, Qt::DirectConnection);
        QSignalSpy done(&socket, &TWSocket::OnDnsLookupDone);
        socket.DnsLookup("thread.example");
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(resolvedOn.load() != nullptr);
        QVERIFY2(resolvedOn.load() != thread(), "the resolver ran on the GUI thread");
        QVERIFY2(doneOn == thread(), "the answer came on the resolver's thread");
        QCOMPARE(socket.DnsResultList(), std::vector<std::string>{"192.0.2.1"});
    }
};

QTEST_MAIN(GuiThreadTest)

#include "gui_thread_test.moc"
