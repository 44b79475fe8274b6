// The error box as the user meets it: Qt's own modal box, over the main window,
// shown by a failing handler, read while it is up and then closed.
#include "form_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QWindow>

#include <filesystem>

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void openWithNoHostShowsTheModalStopBoxOverTheWindow() {
        FormFixture f;
        setErrorBoxPresenter(nullptr); // the real box, not the fixture's recorder
        f.showAndActivate();
        TForm1& form = *f.form;
        QPushButton* open = f.openButton();

        bool seen = false;
        readNextBox(this, seen, [&](QMessageBox* box) {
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

    // The error that comes while the user works in another window: the close's
    // save failing once a held answer has come and the countdown has run out.
    // The box still belongs to the main window, over it and blocking it.
    void aBoxThatComesWhileAnotherWindowIsActiveIsTheMainWindows() {
        FormFixture f;
        setErrorBoxPresenter(nullptr);
        f.showAndActivate();
        TForm1& form = *f.form;
        f.open("held.example");
        QTRY_COMPARE(f.resolver.asked().size(), std::size_t{1});
        QWidget elsewhere;
        elsewhere.setWindowTitle("another program");
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        // The settings file cannot be written: a directory stands in its place.
        std::filesystem::remove(f.settingsPath());
        std::filesystem::create_directory(f.settingsPath());

        QMessageBox* box = nullptr;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (box != nullptr || QApplication::activeModalWidget() == nullptr)
                return;
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY2(box != nullptr, "the modal widget is no message box");
            const auto closeBox = qScopeGuard([&] { box->accept(); });
            QVERIFY2(box->text().startsWith("Cannot create file"), qPrintable(box->text()));
            QCOMPARE(box->parentWidget(), &form);
            QVERIFY(box->windowHandle() != nullptr);
            QCOMPARE(box->windowHandle()->transientParent(), form.windowHandle());
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            // Centred over the main window.
            QVERIFY2(
                (box->frameGeometry().center() - form.frameGeometry().center()).manhattanLength() <=
                    2,
                "the box is not centred over the main window");
        });
        watch.start(20);
        f.resolver.answer("held.example", ControlledResolver::notFound);
        QTRY_VERIFY_WITH_TIMEOUT(box != nullptr, 60000);
        QTRY_VERIFY(!form.isVisible()); // the close goes on once the box is closed
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
