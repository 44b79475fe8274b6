// The error box as the user meets it: Qt's own modal box, over the main window,
// shown by a failing handler, read while it is up and then closed.
#include "SDIMAIN.h"
#include "controlled_resolver.h"
#include "scratch_dir.h"
#include "wsocket.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void openWithNoHostShowsTheModalStopBoxOverTheWindow() {
        const nelvane::testing::ScratchDir dir;
        qputenv("TMPDIR", QByteArray::fromStdString(dir.path().string()));
        ControlledResolver resolver;
        TForm1 form;
        form.findChild<TWSocket*>("WSocket1")->setResolver(resolver.resolver());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* open = form.findChild<QPushButton*>("BitBtn1");

        // Runs in the box's own event loop, once it is up.
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY2(box != nullptr, "no modal box is up");
            seen = true;
            const auto closeBox = qScopeGuard([box] { box->accept(); });
            QCOMPARE(box->windowTitle(), QString("Nelvane"));
            QCOMPARE(box->text(), QString("DNS lookup: invalid host name."));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->parentWidget(), &form);
            // Kept above its window by the desktop, as an always-on-top window's own.
            QVERIFY(box->windowHandle() != nullptr);
            QCOMPARE(box->windowHandle()->transientParent(), form.windowHandle());
            // The window under the box takes no input: Open, clicked through
            // the window system as the user would, does nothing.
            form.findChild<QLineEdit*>("Edit1")->setText("under.example");
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                              open->mapTo(&form, open->rect().center()));
            QCoreApplication::processEvents();
            QVERIFY(resolver.asked().empty());
        });
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY2(seen, "the click returned before a box was up");
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        qunsetenv("TMPDIR");
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
