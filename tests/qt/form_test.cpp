// The main window: its layout, and the lookup-and-open action with its countdown, as the
// controls bind them (the rules themselves: tests/core/main_form_test.cpp).
#include "form_fixture.h"

#include "hyperlink.h"
#include "text.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdlib>

namespace {

// Where the control writes its text, in the window's coordinates: a check
// box's indicator is no text.
QRect textArea(const QWidget* control) {
    QRect area = control->rect();
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        area = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    return area.translated(control->pos());
}

int distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// The colour of AREA that stands farthest from the face.
QColor inkOn(const QImage& image, const QRect& area, const QColor& face) {
    QColor ink = face;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (distance(image.pixelColor(x, y), face) > distance(ink, face))
                ink = image.pixelColor(x, y);
    return ink;
}

// Smoothed letters may not cover a pixel in full: the ink comes near the text colour.
bool near(const QColor& ink, const QColor& text) {
    return distance(ink, text) <= 48;
}

} // namespace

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
        // Tahoma, or where it is not installed the face Qt's lookup of it gives.
        QCOMPARE(QFontInfo(form.font()).family(), QFontInfo(QFont("Tahoma")).family());
        QCOMPARE(form.findChild<QLabel*>("Label1")->text(), QString("http://"));
        QCOMPARE(f.openButton()->text(), QString("Open"));
        QCOMPARE(f.autoBox()->text(), QString("Auto"));
        QVERIFY(!f.autoBox()->isChecked());
        QVERIFY(f.edit()->text().isEmpty());
        QVERIFY(!f.openButton()->isDefault() && !f.openButton()->autoDefault());
        QVERIFY(!f.timer()->isActive());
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

    void windowClosesFourSecondsAfterTheLookup() {
        FormFixture f;
        f.showAndActivate();
        f.open("nowhere.invalid");
        QElapsedTimer sinceAnswer;
        sinceAnswer.start();
        f.resolver.answer("nowhere.invalid", ControlledResolver::notFound);
        // The delay the running countdown was started with, not the one it was made with.
        QVERIFY(f.timer()->isActive());
        QCOMPARE(f.timer()->interval(), 4000);
        QVERIFY(f.timer()->remainingTime() <= 4000);
        // Only a wait: the delay is checked above, the lower bound below.
        QTRY_VERIFY_WITH_TIMEOUT(!f.form->isVisible(), 60000);
        QVERIFY2(sinceAnswer.elapsed() >= 4000, "closed before the countdown ended");
        QCOMPARE(f.settings(), "[URL]\r\nAuto=0\r\nAddress=nowhere.invalid\r\n");
    }

    // At the screen's density (QT_SCALE_FACTOR, one run each in CMakeLists.txt)
    // the window and each control keep their layout in the window's own
    // units, and take that many more device pixels on screen.
    void layoutAtTheScreensDensity() {
        const double density = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                   ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                   : 1.0;
        FormFixture f;
        f.showAndActivate();
        QCOMPARE(f.form->devicePixelRatio(), density);
        const auto devicePixels = [density](QSize size) {
            return QSize(qRound(size.width() * density), qRound(size.height() * density));
        };
        QCOMPARE(f.form->grab().size(), devicePixels(QSize(332, 29)));
        const struct {
            const char* name;
            QRect place;
        } controls[] = {{"Edit1", {44, 4, 153, 21}},
                        {"BitBtn1", {204, 4, 75, 21}},
                        {"CheckBox1", {284, 8, 45, 17}},
                        {"openurl", {112, 48, 36, 13}}};
        for (const auto& control : controls) {
            auto* widget = f.form->findChild<QWidget*>(control.name);
            QCOMPARE(widget->geometry(), control.place);
            QCOMPARE(widget->grab().size(), devicePixels(control.place.size()));
        }
    }

    // The labels and the check box lie on the window's own face and write in
    // their text colour, under the desktop's usual colours and under a
    // high-contrast scheme's: read back from what the window draws, the face
    // at a point of each where no text is.
    void labelsAndTheCheckBoxAreOnTheWindowsFace() {
        const QPalette saved = QApplication::palette();
        QPalette highContrast = saved;
        for (const auto role : {QPalette::Window, QPalette::Button})
            highContrast.setColor(role, QColor(0, 0, 96));
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText})
            highContrast.setColor(role, Qt::yellow);
        highContrast.setColor(QPalette::Base, Qt::black);
        for (const QPalette& scheme : {saved, highContrast}) {
            QApplication::setPalette(scheme);
            FormFixture f;
            f.showAndActivate();
            const QColor face = f.form->palette().color(f.form->backgroundRole());
            const QImage shown = f.form->grab().toImage();
            for (const char* name : {"Label1", "CheckBox1"}) {
                const auto* control = f.form->findChild<QWidget*>(name);
                const QRect place = control->geometry();
                const QColor colour = shown.pixelColor(place.right(), place.center().y());
                QVERIFY2(colour == face, qPrintable(QString("%1 is on %2, the face is %3")
                                                        .arg(name, colour.name(), face.name())));
                // The text's strongest ink, where its letters cover whole pixels.
                const QColor text = scheme.color(QPalette::WindowText);
                const QColor ink = inkOn(shown, textArea(control), face);
                QVERIFY2(near(ink, text),
                         qPrintable(QString("%1 writes in %2, its text colour is %3")
                                        .arg(name, ink.name(), text.name())));
            }
        }
        QApplication::setPalette(saved);
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
