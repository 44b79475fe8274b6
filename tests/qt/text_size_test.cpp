// The main window at the text size the desktop sets, read from the real
// window on an X display: run on a KDE Plasma desktop whose general font the
// test command sets (with_desktop_font.sh), at each density.
#include "form_fixture.h"

#include "error_box.h"

#include "text_size.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The text size this run's desktop was given: its general font against Plasma's 10 points.
int chosenPercent() {
    return qEnvironmentVariableIntValue("NELVANE_TEST_TEXT_PERCENT");
}

int scaled(int pixels, int percent) {
    return static_cast<int>(std::lround(pixels * percent / 100.0));
}

QRect scaled(const QRect& place, int percent) {
    return {scaled(place.x(), percent), scaled(place.y(), percent), scaled(place.width(), percent),
            scaled(place.height(), percent)};
}

// Where each control shows its text, inside its frame or beside its indicator.
QRect textRoom(const QWidget* control) {
    const QStyle* style = control->style();
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        return style->subElementRect(QStyle::SE_LineEditContents, &option, box);
    }
    return control->contentsRect();
}

// Every control at its place of the layout scaled to PERCENT, in the form's
// font at that size, its text whole; the window that size too, as drawn.
void expectLayoutAt(const FormFixture& f, int percent) {
    QCOMPARE(f.form->font().pointSizeF(), 8 * percent / 100.0);
    QCOMPARE(f.form->size(), QSize(scaled(332, percent), scaled(29, percent)));
    const qreal density = f.form->devicePixelRatioF();
    QCOMPARE(f.form->grab().size(),
             QSize(qRound(scaled(332, percent) * density), qRound(scaled(29, percent) * density)));
    const struct {
        const char* name;
        QRect place;
    } controls[] = {{"Label1", {8, 8, 32, 13}},
                    {"Edit1", {44, 4, 153, 21}},
                    {"BitBtn1", {204, 4, 75, 21}},
                    {"CheckBox1", {284, 8, 45, 17}},
                    {"openurl", {112, 48, 36, 13}}};
    for (const auto& control : controls) {
        const auto* widget = f.form->findChild<QWidget*>(control.name);
        QCOMPARE(widget->font().pointSizeF(), 8 * percent / 100.0);
        const QRect place = scaled(control.place, percent);
        if (QByteArray(control.name) == "Label1")
            QCOMPARE(widget->pos(), place.topLeft()); // a label takes its caption's size
        else
            QCOMPARE(widget->geometry(), place);
        if (widget->isHidden())
            continue; // the link label is an opener only: no text of it is shown
        QString text = widget->property("text").toString();
        if (text.isEmpty())
            text = "www.example.org";
        const QFontMetrics metrics(widget->font());
        // The letters' ink, in whole pixels: a smoothed edge may round out by one.
        const QRect ink = metrics.boundingRect(text);
        const QRect room = textRoom(widget);
        QVERIFY2(ink.width() <= room.width() + 1 && metrics.height() <= room.height() + 1,
                 qPrintable(QString("%1: '%2' is %3x%4, its room %5x%6")
                                .arg(control.name, text)
                                .arg(ink.width())
                                .arg(metrics.height())
                                .arg(room.width())
                                .arg(room.height())));
    }
    // Read back: the check box's text, the one that ends near its control's
    // edge, leaves the last column of what it draws clear.
    auto* box = f.form->findChild<QCheckBox*>("CheckBox1");
    const QImage shown = box->grab().toImage();
    const QColor face = box->palette().color(box->backgroundRole());
    for (int y = 0; y < shown.height(); ++y) {
        const QColor edge = shown.pixelColor(shown.width() - 1, y);
        QVERIFY2(std::max({std::abs(edge.red() - face.red()), std::abs(edge.green() - face.green()),
                           std::abs(edge.blue() - face.blue())}) <= 48,
                 qPrintable(QString("the check box's text reaches its edge: %1 at row %2")
                                .arg(edge.name())
                                .arg(y)));
    }
}

} // namespace

class TextSizeTest : public QObject {
    Q_OBJECT

private slots:
    // Each desktop's general font counts against that desktop's own default.
    void desktopsFontCountsAgainstItsDefault_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("desktops");
        QTest::addColumn<int>("percent");
        QTest::newRow("Plasma's default") << 10.0 << "KDE" << 100;
        QTest::newRow("Plasma at 20 pt") << 20.0 << "KDE" << 200;
        QTest::newRow("Plasma at 12.5 pt") << 12.5 << "KDE" << 125;
        QTest::newRow("Plasma without a font set: Qt's 9 pt") << 9.0 << "KDE" << 100;
        QTest::newRow("GNOME's default") << 11.0 << "GNOME" << 100;
        QTest::newRow("GNOME at 22 pt, in a list") << 22.0 << "ubuntu:GNOME" << 200;
        QTest::newRow("Xfce at 12 pt, against GTK's 10") << 12.0 << "XFCE" << 120;
        QTest::newRow("no desktop, Qt's 9 pt") << 9.0 << "" << 100;
        QTest::newRow("larger than Windows offers") << 30.0 << "KDE" << 225;
        QTest::newRow("a font in pixels") << -1.0 << "KDE" << 100;
    }
    void desktopsFontCountsAgainstItsDefault() {
        QFETCH(double, points);
        QFETCH(QString, desktops);
        QFETCH(int, percent);
        QCOMPARE(nelvane::desktopTextPercent(points, desktops.toStdString()), percent);
    }

    // The desktop's own setting reached the program through Qt's platform theme.
    void theDesktopsFontIsTheOneSet() {
        QCOMPARE(QApplication::font().pointSizeF(), 10 * chosenPercent() / 100.0);
        QCOMPARE(nelvane::desktopTextPercent(), chosenPercent());
    }

    void windowStartsAtTheDesktopsTextSize() {
        FormFixture f;
        f.showAndActivate();
        expectLayoutAt(f, chosenPercent());
    }

    // The error box is a window of Qt's in the desktop's own font, at the
    // user's text size by itself: not in the form's.
    void theErrorBoxIsInTheDesktopsFont() {
        FormFixture f;
        setErrorBoxPresenter(nullptr); // the real box, not the fixture's recorder
        f.showAndActivate();
        bool seen = false;
        readNextBox(this, seen, [&](QMessageBox* box) {
            QCOMPARE(box->font().pointSizeF(), 10 * chosenPercent() / 100.0);
            QCOMPARE(box->font(), QApplication::font());
        });
        f.open("");
        QVERIFY2(seen, "the click returned before a box was up");
    }

    // The desktop's font changes while the window is open: the window lays
    // itself out again about its middle, the host box's text, caret and
    // selection as they were.
    void windowFollowsAChangeOfTheDesktopsFont() {
        const QFont desktopFont = QApplication::font();
        FormFixture f;
        f.showAndActivate();
        f.edit()->setText("www.example.org");
        f.edit()->setSelection(4, 7);
        // Larger, or smaller where the desktop's is the largest of the runs.
        const int percent = chosenPercent() == 200 ? 125 : 200;
        const QPoint middle = f.form->frameGeometry().center();
        QFont changed = desktopFont;
        changed.setPointSizeF(10 * percent / 100.0);
        QApplication::setFont(changed); // the window hears of it from the event loop
        QTRY_COMPARE(f.form->font().pointSizeF(), 8 * percent / 100.0);
        expectLayoutAt(f, percent);
        QTRY_VERIFY2((f.form->frameGeometry().center() - middle).manhattanLength() <= 2,
                     qPrintable(QString("the middle moved from %1,%2 to %3,%4")
                                    .arg(middle.x())
                                    .arg(middle.y())
                                    .arg(f.form->frameGeometry().center().x())
                                    .arg(f.form->frameGeometry().center().y())));
        QCOMPARE(f.edit()->text(), QString("www.example.org"));
        QCOMPARE(f.edit()->selectionStart(), 4);
        QCOMPARE(f.edit()->selectedText(), QString("example"));
        QApplication::setFont(desktopFont);
    }
};

// The application's font is the desktop's only when the test sets none.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TextSizeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "text_size_test.moc"
