// The main window's memory: settings read at the first activation, written at every close.
#include "form_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <filesystem>

namespace {

// Keeps the window's activations from reaching it, as a desktop that does not
// activate new windows would.
class ActivationsHeldBack : public QObject {
public:
    // The window is not owned and must outlive this object, whose destructor uses it again.
    explicit ActivationsHeldBack(QWidget* window) : window_(window) {
        window_->installEventFilter(this);
    }
    ActivationsHeldBack(const ActivationsHeldBack&) = delete;
    ActivationsHeldBack& operator=(const ActivationsHeldBack&) = delete;
    ~ActivationsHeldBack() override { window_->removeEventFilter(this); }

    // Returning true stops the event before the window handles it. Other events, such as show and
    // expose, pass through.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        return event->type() == QEvent::WindowActivate;
    }

private:
    QWidget* window_;
};

// Another window takes the focus, then the form gets it back.
void activateAgain(FormFixture& f) {
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
}

} // namespace

// The tests treat the settings file as bytes: the fixture writes it before the form is created,
// the first activation reads it, and settings() returns what a save left. Line ends and the order
// of the keys are therefore part of each comparison.
class RememberedFormTest : public QObject {
    Q_OBJECT

private slots:
    void firstRunWritesTheDefaults() {
        FormFixture f;
        f.showAndActivate();
        // The form has not been closed yet, so these defaults were written during the start
        // itself.
        QCOMPARE(f.settings(), "[URL]\r\nAuto=0\r\nAddress=\r\n");
        QVERIFY(f.edit()->text().isEmpty());
        QVERIFY(!f.autoBox()->isChecked());
        QVERIFY(f.opened.urls.isEmpty());
        QVERIFY(f.errorBoxes.boxes.empty());
    }

    void activationReadsOnlyOnce() {
        FormFixture f("[URL]\r\nAuto=0\r\nAddress=kept.example\r\n");
        f.showAndActivate();
        // The typed host differs from the stored one, so a second read would show by bringing
        // kept.example back.
        f.edit()->setText("typed.example");
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QCOMPARE(f.edit()->text(), QString("typed.example"));
    }

    void closeReplacesTheKeyLinesInPlace() {
        // The comment line and the other section must survive the save; only the value after
        // Address= changes.
        FormFixture f("; mine\r\n[URL]\r\nAuto=0\r\nAddress=\r\n[Other]\r\nk=v\r\n");
        f.showAndActivate();
        f.edit()->setText("host.example");
        f.form->close();
        QCOMPARE(f.settings(),
                 "; mine\r\n[URL]\r\nAuto=0\r\nAddress=host.example\r\n[Other]\r\nk=v\r\n");
    }

    void autoOpensTheRememberedHostWithoutInput() {
        FormFixture f("[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
        f.showAndActivate();
        QCOMPARE(f.edit()->text(), QString("127.0.0.1"));
        QVERIFY(f.autoBox()->isChecked());
        // A dotted address needs no answer from the resolver, so no answer is given here.
        QCOMPARE(f.opened.urls, QStringList{"http://127.0.0.1"});
        QVERIFY(f.timer()->isActive());
        f.form->close();
        QCOMPARE(f.settings(), "[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
    }

    // Wayland activates a new window only when the desktop wants to.
    void startsOnScreenWhereNoActivationComes() {
        FormFixture f("[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
        f.form->setStartsWhenExposed(true);
        {
            // The inner block ends the hold before activateAgain; otherwise the later activation
            // would be swallowed too and would prove nothing.
            const ActivationsHeldBack heldBack(f.form.get());
            f.form->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
            QTRY_COMPARE(f.opened.urls, QStringList{"http://127.0.0.1"});
            QVERIFY(f.timer()->isActive());
        }
        // An activation after it reads and opens nothing again.
        f.edit()->setText("typed.example");
        activateAgain(f);
        QCOMPARE(f.edit()->text(), QString("typed.example"));
        // Still one URL: a second start would have opened the address again.
        QCOMPARE(f.opened.urls.size(), 1);
    }

    void waitsForTheActivationWhereOneIsPromised() {
        FormFixture f("[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
        f.form->setStartsWhenExposed(false);
        {
            const ActivationsHeldBack heldBack(f.form.get());
            f.form->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
            // Gives a start queued by the exposure its chance to run, so that the empty list does
            // not merely mean the check came too early.
            QCoreApplication::processEvents();
            QVERIFY(f.opened.urls.isEmpty());
            QVERIFY(f.edit()->text().isEmpty());
        }
        // The filter is gone by now, so this is the first activation the form receives, and it
        // does the start.
        activateAgain(f);
        QCOMPARE(f.opened.urls, QStringList{"http://127.0.0.1"});
    }

    void uncheckingAutoBeforeTheCloseIsRemembered() {
        FormFixture f("[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
        f.showAndActivate();
        f.autoBox()->setChecked(false);
        f.form->close();
        QCOMPARE(f.settings(), "[URL]\r\nAuto=0\r\nAddress=127.0.0.1\r\n");
    }

    void storedValuesRead_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("autoOpen");
        // The two rows of spaces belong together: three spaces are dropped, while 251 are kept as
        // the host.
        QTest::newRow("spaces read as empty") << "Address=   \r\nAuto=0"
                                              << "" << false;
        QTest::newRow("251 spaces stay")
            << "Address=" + QString(251, ' ') + "\r\nAuto=0" << QString(251, ' ') << false;
        // Only the exact value 1 checks the box. The word true, or a space before or after the 1,
        // leaves it unchecked.
        QTest::newRow("Auto true") << "Address=a.example\r\nAuto=true"
                                   << "a.example" << false;
        QTest::newRow("Auto space 1") << "Address=a.example\r\nAuto= 1"
                                      << "a.example" << false;
        QTest::newRow("Auto 1 space") << "Address=a.example\r\nAuto=1 "
                                      << "a.example" << false;
        QTest::newRow("Auto 1") << "Address=a.example\r\nAuto=1"
                                << "a.example" << true;
    }

    void storedValuesRead() {
        QFETCH(QString, stored);
        QFETCH(QString, host);
        QFETCH(bool, autoOpen);
        // The row's text holds the line break between its two keys but not the last one, which is
        // added here.
        FormFixture f("[URL]\r\n" + stored.toStdString() + "\r\n");
        f.showAndActivate();
        QCOMPARE(f.edit()->text(), host);
        QCOMPARE(f.autoBox()->isChecked(), autoOpen);
    }

    // What the user did not touch goes back to the file, and to the lookup, byte for byte.
    void unchangedHostIsKeptByteForByte_data() {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("lookedUp");
        // The lone byte E9 is not valid UTF-8, so the edit box cannot show it as it is, yet the
        // file and the lookup must still get it.
        QTest::newRow("not UTF-8")
            << QByteArray("caf\xE9.invalid") << QByteArray("caf\xE9.invalid");
        QTest::newRow("40,000 characters") << QByteArray(40000, 'h') << QByteArray(40000, 'h');
        // The length is given because the text contains a NUL: 11 bytes before it, the NUL, and 5
        // after make 17. The lookup gets the first 11, while the file keeps all 17.
        QTest::newRow("NUL") << QByteArray("nul.invalid\0after", 17) << QByteArray("nul.invalid");
        QTest::newRow("spaces around")
            << QByteArray(" spaced.invalid ") << QByteArray(" spaced.invalid ");
    }

    void unchangedHostIsKeptByteForByte() {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, lookedUp);
        const std::string stored = "[URL]\r\nAuto=0\r\nAddress=" + host.toStdString() + "\r\n";
        FormFixture f(stored);
        f.showAndActivate();
        // Nothing is typed before the click, so the lookup must use the stored bytes and not a
        // conversion of the shown text.
        QTest::mouseClick(f.openButton(), Qt::LeftButton);
        QTRY_COMPARE(f.resolver.asked().size(), std::size_t{1});
        QCOMPARE(f.resolver.asked()[0], lookedUp.toStdString());
        f.form->close();
        QCOMPARE(f.settings(), stored);
    }

    void editedHostIsSavedAsShown() {
        FormFixture f("[URL]\r\nAuto=0\r\nAddress=caf\xE9.invalid\r\n");
        f.showAndActivate();
        QTest::keyClick(f.edit(), Qt::Key_End);
        QTest::keyClicks(f.edit(), "x");
        f.form->close();
        // EF BF BD is the UTF-8 form of the replacement character that the box shows for the byte
        // E9. One typed letter is enough for the whole shown text to be saved, so the original
        // byte is gone.
        QCOMPARE(f.settings(), "[URL]\r\nAuto=0\r\nAddress=caf\xEF\xBF\xBD.invalidx\r\n");
    }

    // Of a pasted text, the first line stays, as in a Windows edit box; no line
    // of it reaches the file.
    void pastedLinesKeepTheFirstOnly() {
        FormFixture f;
        f.showAndActivate();
        QTest::keyClicks(f.edit(), "ab");
        // Puts the caret between a and b, so the paste has text on both sides. The 13 characters
        // of its first line then move the caret from 1 to 14.
        QTest::keyClick(f.edit(), Qt::Key_Left);
        QGuiApplication::clipboard()->setText("paste.invalid\n[Evil]\r\nAuto=1");
        f.edit()->paste();
        QCOMPARE(f.edit()->text(), QString("apaste.invalidb"));
        QCOMPARE(f.edit()->cursorPosition(), 14); // after the pasted line, as typed
        f.form->close();
        QCOMPARE(f.settings(), "[URL]\r\nAuto=0\r\nAddress=apaste.invalidb\r\n");
    }

    void autoWithoutAHostShowsTheErrorAndStaysOpen() {
        FormFixture f("[URL]\r\nAuto=1\r\nAddress=\r\n");
        f.showAndActivate();
        QCOMPARE(f.errorBoxes.boxes.size(), std::size_t{1});
        QCOMPARE(f.errorBoxes.boxes[0].text, QString("DNS lookup: invalid host name."));
        QVERIFY(f.form->isVisible());
        // No countdown runs, so the window stays for the user to type a host.
        QVERIFY(!f.timer()->isActive());
    }

    void unreadableSettingsShowTheFileErrorAndOpenNothing() {
        FormFixture f;
        // A directory at the settings path makes opening it as a file fail, whatever the user's
        // permissions.
        std::filesystem::create_directory(f.settingsPath());
        f.showAndActivate();
        QCOMPARE(f.errorBoxes.boxes.size(), std::size_t{1});
        QCOMPARE(f.errorBoxes.boxes[0].text,
                 QString::fromStdString("Cannot create file \"" + f.settingsPath() +
                                        "\". Is a directory."));
        // The failed start must leave what stands at the path alone.
        QVERIFY(std::filesystem::is_directory(f.settingsPath()));
        QVERIFY(f.opened.urls.isEmpty());
        QVERIFY(f.form->isVisible());
    }

    void failedSaveAtCloseShowsTheErrorOnceAndCloses() {
        // Auto with a dotted address starts the countdown, so a timer is running when the window
        // is closed.
        FormFixture f("[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n");
        f.showAndActivate();
        // The swap comes after the activation, so reading succeeds and only the save at the close
        // fails.
        std::filesystem::remove(f.settingsPath());
        std::filesystem::create_directory(f.settingsPath());
        f.form->close();
        QVERIFY(!f.form->isVisible());
        QVERIFY(!f.timer()->isActive()); // no further tick shows the box again
        QCOMPARE(f.errorBoxes.boxes.size(), std::size_t{1});
        // Only the beginning is compared, since the path and the system's reason follow it.
        QVERIFY(f.errorBoxes.boxes[0].text.startsWith("Cannot create file"));
    }
};

QTEST_MAIN(RememberedFormTest)
#include "remembered_form_test.moc"
