// The error box as the user meets it: Qt's own modal box, over the main window,
// shown by a failing handler, read while it is up and then closed.
#include "form_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QWindow>

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void openWithNoHostShowsTheModalStopBoxOverTheWindow() {
        FormFixture f;
        setErrorBoxPresenter(nullptr); // the real box, not the fixture's recorder
        f.showAndActivate();
        TForm1& form = *f.form;
        QPushButton* open = f.openButton();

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
            f.edit()->setText("under.example");
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                              open->mapTo(&form, open->rect().center()));
            QCoreApplication::processEvents();
            QVERIFY(f.resolver.asked().empty());
        });
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY2(seen, "the click returned before a box was up");
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
