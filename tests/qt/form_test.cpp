// The main window: its layout, and the lookup-and-open action with its countdown.
#include "form_fixture.h"

#include "hyperlink.h"

#include <QElapsedTimer>
#include <QLabel>

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void layoutIsTheFixedDialog() {
        FormFixture f;
        f.showAndActivate();
        TForm1& form = *f.form;
        QCOMPARE(form.windowTitle(), QString("Nelvane by Trobisk systems"));
        QCOMPARE(form.size(), QSize(332, 29));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(form.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(form.font().family(), QString("Tahoma"));
        QCOMPARE(form.findChild<QLabel*>("Label1")->text(), QString("http://"));
        QCOMPARE(f.openButton()->text(), QString("Open"));
        QCOMPARE(f.autoBox()->text(), QString("Auto"));
        QVERIFY(!f.autoBox()->isChecked());
        QVERIFY(f.edit()->text().isEmpty());
        QVERIFY(!f.openButton()->isDefault() && !f.openButton()->autoDefault());
        QVERIFY(!f.timer()->isActive());
        QCOMPARE(f.timer()->interval(), 4000);
        QTRY_COMPARE(QApplication::focusWidget(), f.edit());
    }

    void controlsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Edit1") << "Edit1" << QRect(44, 4, 153, 21);
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(204, 4, 75, 21);
        QTest::newRow("CheckBox1") << "CheckBox1" << QRect(284, 8, 45, 17);
        QTest::newRow("openurl, below the client area") << "openurl" << QRect(112, 48, 36, 13);
    }

    void controlsSitWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        const FormFixture f;
        QCOMPARE(f.form->findChild<QWidget*>(name)->geometry(), geometry);
    }

    void tabGoesFromHostToAutoToOpen() {
        const FormFixture f;
        QCOMPARE(f.edit()->nextInFocusChain(), f.autoBox());
        QCOMPARE(f.autoBox()->nextInFocusChain(), f.openButton());
    }

    void linkStartsWithItsLayoutAddress() {
        const FormFixture f;
        const auto* link = f.form->findChild<Thyperlink*>("openurl");
        QCOMPARE(link->Address(), QString("openurl"));
        QVERIFY(link->font().underline());
    }

    void dottedHostOpensBeforeTheClickReturns() {
        FormFixture f;
        f.showAndActivate();
        f.open("127.0.0.1");
        QCOMPARE(f.opened.urls, QStringList{"http://127.0.0.1"});
        QVERIFY(f.timer()->isActive());
        QVERIFY(f.errorBoxes.boxes.empty());
        QVERIFY(f.resolver.asked().empty());
    }

    void onlyTheFirstAddressOpens() {
        FormFixture f;
        f.showAndActivate();
        f.open("several.example");
        f.resolver.answer("several.example", {0, {"192.0.2.20", "192.0.2.10"}});
        QTRY_COMPARE(f.opened.urls, QStringList{"http://192.0.2.20"});
    }

    void hostGoesToTheLookupExactlyAsTyped() {
        FormFixture f;
        f.showAndActivate();
        f.open(" spaced.example ");
        QTRY_COMPARE(f.resolver.asked(), std::vector<std::string>{" spaced.example "});
    }

    void secondOpenDuringALookupOpensOnePage() {
        FormFixture f;
        f.showAndActivate();
        f.open("first.example");
        f.open("second.example");
        f.resolver.answer("first.example", {0, {"192.0.2.1"}});
        f.resolver.answer("second.example", {0, {"192.0.2.2"}});
        QTRY_COMPARE(f.opened.urls, QStringList{"http://192.0.2.2"});
        QTest::qWait(100);
        QCOMPARE(f.opened.urls, QStringList{"http://192.0.2.2"});
    }

    void openAfterCompletionDoesNotRestartTheCountdown() {
        FormFixture f;
        f.showAndActivate();
        f.open("127.0.0.1");
        const int leftAtFirst = f.timer()->remainingTime();
        QTest::qWait(300);
        f.open("127.0.0.2");
        QCOMPARE(f.opened.urls, (QStringList{"http://127.0.0.1", "http://127.0.0.2"}));
        QVERIFY(f.timer()->isActive());
        QVERIFY2(f.timer()->remainingTime() <= leftAtFirst - 250, "the countdown restarted");
    }

    void unresolvableHostShowsNothingAndCountsDown() {
        FormFixture f;
        f.showAndActivate();
        f.open("nowhere.invalid");
        QVERIFY(!f.timer()->isActive());
        f.resolver.answer("nowhere.invalid", ControlledResolver::notFound);
        QTRY_VERIFY(f.timer()->isActive());
        QVERIFY(f.opened.urls.isEmpty());
        QVERIFY(f.errorBoxes.boxes.empty());
    }

    void emptyHostShowsTheErrorBoxAndStartsNothing() {
        FormFixture f;
        f.showAndActivate();
        f.open("");
        QCOMPARE(f.errorBoxes.boxes.size(), std::size_t{1});
        QCOMPARE(f.errorBoxes.boxes[0].caption, QString("Nelvane"));
        QCOMPARE(f.errorBoxes.boxes[0].text, QString("DNS lookup: invalid host name."));
        QVERIFY(!f.timer()->isActive());
        QVERIFY(f.form->isVisible());
    }

    void closingWhileALookupIsPendingOpensNothing() {
        FormFixture f;
        f.showAndActivate();
        f.open("slow.example");
        QTRY_COMPARE(f.resolver.asked().size(), std::size_t{1});
        f.form->close();
        f.resolver.answer("slow.example", {0, {"192.0.2.5"}});
        QTRY_COMPARE(f.resolver.served(), std::size_t{1});
        QTest::qWait(100);
        QVERIFY(f.opened.urls.isEmpty());
        QCOMPARE(f.settings(), "[URL]\r\nAuto=0\r\nAddress=slow.example\r\n");
    }

    void windowClosesFourSecondsAfterTheLookup() {
        FormFixture f;
        f.showAndActivate();
        f.open("nowhere.invalid");
        QElapsedTimer sinceAnswer;
        sinceAnswer.start();
        f.resolver.answer("nowhere.invalid", ControlledResolver::notFound);
        QTRY_VERIFY(f.timer()->isActive());
        // Only a wait: the timer's interval is checked above, the lower bound below.
        QTRY_VERIFY_WITH_TIMEOUT(!f.form->isVisible(), 60000);
        QVERIFY2(sinceAnswer.elapsed() >= 4000, "closed before the countdown ended");
        QCOMPARE(f.settings(), "[URL]\r\nAuto=0\r\nAddress=nowhere.invalid\r\n");
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
