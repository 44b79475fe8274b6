// The desktop's page opener, started by the program itself on X11, against the
// same opener started by Qt's QDesktopServices: the same arguments, the same
// environment, signals and session, as Qt starts it.
#include "shell_open.h"
#include "shell_open_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <unistd.h>

namespace {

// What an opener saw of itself, written by the stub on the PATH.
struct Started {
    QByteArray arguments, environment, ignoredSignals, blockedSignals;
    pid_t parent = 0, session = 0;
};

Started readStarted(const QString& folder) {
    const auto read = [&](const char* name) {
        QFile file(folder + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    Started started{read("arguments"), read("environment"), read("ignored"), read("blocked"), 0, 0};
    const QList<QByteArray> ids = read("ids").split(' ');
    if (ids.size() == 2) {
        started.parent = ids[0].trimmed().toInt();
        started.session = ids[1].trimmed().toInt();
    }
    return started;
}

// This thread's blocked signals, as the stub writes a process's.
QByteArray callersBlockedSignals() {
    QFile status("/proc/thread-self/status");
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigBlk:"))
            return line.simplified() + '\n';
    return {};
}

} // namespace

class ShellOpenTest : public QObject {
    Q_OBJECT

private slots:
    void opensThePageAsQtWould() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        const QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString bin = scratch.path() + "/bin";
        QVERIFY(QDir().mkpath(bin));
        // Each start into the folder $OPENED names: the stub writes its
        // arguments, environment, ignored and blocked signals, parent and session.
        QFile stub(bin + "/xdg-open");
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\n"
                   "env | grep -v '^OPENED=' | sort >\"$OPENED/environment.part\"\n"
                   "printf '%s\\n' \"$@\" >\"$OPENED/arguments\"\n"
                   // read by the shell itself: while it forks a command it blocks signals
                   "while read -r key value; do case $key in\n"
                   "SigIgn:) echo \"$key $value\" >\"$OPENED/ignored\" ;;\n"
                   "SigBlk:) echo \"$key $value\" >\"$OPENED/blocked\" ;;\n"
                   "esac; done </proc/$$/status\n"
                   "set -- $(cat /proc/$$/stat)\n"
                   "echo \"$4 $6\" >\"$OPENED/ids\"\n"
                   "mv \"$OPENED/environment.part\" \"$OPENED/environment\"\n");
        stub.close();
        QVERIFY(stub.setPermissions(stub.permissions() | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ":" + path);

        const QString byQt = scratch.path() + "/by-qt";
        const QString byUs = scratch.path() + "/by-us";
        QVERIFY(QDir().mkpath(byQt) && QDir().mkpath(byUs));
        qputenv("OPENED", QFile::encodeName(byQt));
        QVERIFY(QDesktopServices::openUrl(QUrl("http://192.0.2.1")));
        QTRY_VERIFY(QFile::exists(byQt + "/environment"));
        qputenv("OPENED", QFile::encodeName(byUs));
        nelvane::openPagesDirectly();
        nelvane::shellOpen("http://192.0.2.1", nelvane::wsNormal);
        QTRY_VERIFY(QFile::exists(byUs + "/environment"));
        qputenv("PATH", path);
        qunsetenv("OPENED");

        const Started qt = readStarted(byQt);
        const Started us = readStarted(byUs);
        QCOMPARE(us.parent, ::getpid()); // started by the program, not by Qt's double fork
        QVERIFY(qt.parent != ::getpid());
        QCOMPARE(us.arguments, QByteArray("http://192.0.2.1\n"));
        QCOMPARE(us.arguments, qt.arguments);
        QVERIFY(!us.environment.isEmpty());
        QCOMPARE(us.environment, qt.environment);
        QVERIFY(!us.ignoredSignals.isEmpty());
        QCOMPARE(us.ignoredSignals, qt.ignoredSignals);
        QCOMPARE(us.blockedSignals, callersBlockedSignals()); // as fork leaves it
        QCOMPARE(us.blockedSignals, qt.blockedSignals);
        QVERIFY(us.session != 0 && us.session != ::getsid(0));
        QVERIFY(qt.session != 0 && qt.session != ::getsid(0));
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ShellOpenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_open_test.moc"
