// The main window at the text size the desktop sets, read from the real
// window on an X display: run in each desktop's session with the general font
// the test command sets where that desktop keeps it (with_desktop_font.sh),
// at sizes that give fractions of a point, at each density.
#include "form_fixture.h"

#include "error_box.h"

#include "main_window.h"
#include "text_size.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The text size this run's desktop was given: its general font against its default.
double chosenPercent() {
    return qEnvironmentVariable("NELVANE_TEST_TEXT_PERCENT").toDouble();
}

// The general font's points this run's desktop was given.
double desktopPoints() {
    return qEnvironmentVariable("NELVANE_TEST_FONT_POINTS").toDouble();
}

int scaled(int pixels, double percent) {
    return static_cast<int>(std::lround(pixels * percent / 100.0));
}

QRect scaled(const QRect& place, double percent) {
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

// The columns of IMAGE that hold ink: any pixel of them far from FACE.
int inkColumns(const QImage& image, const QColor& face) {
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::max({std::abs(pixel.red() - face.red()),
                          std::abs(pixel.green() - face.green()),
                          std::abs(pixel.blue() - face.blue())}) > 48) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

// The host box's text as drawn, against the same text drawn in the form's
// face at POINTS: the text's real size, whatever its font says of itself.
void expectHostTextDrawnAt(QLineEdit* box, double points) {
    // Clear of the frame's lines, which a fractional density may draw into it.
    const QRect room = textRoom(box).adjusted(2, 2, -2, -2);
    box->clearFocus(); // no caret among the letters
    const QImage shown = box->grab(room).toImage();
    const QColor face = box->palette().color(QPalette::Base);
    // Room to spare on the right, for a text larger than the box.
    QImage expected(shown.width() * 2, shown.height(), QImage::Format_ARGB32);
    expected.setDevicePixelRatio(shown.devicePixelRatio());
    expected.fill(face);
    QFont font = box->font();
    font.setPointSizeF(points);
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(box->palette().color(QPalette::Text));
        painter.drawText(QRect(QPoint(), QSize(room.width() * 2, room.height())),
                         Qt::AlignLeft | Qt::AlignVCenter, box->text());
    }
    const int drawn = inkColumns(shown, face);
    const int wanted = inkColumns(expected, face);
    QVERIFY2(std::abs(drawn - wanted) <= 1,
             qPrintable(QString("'%1' is drawn %2 pixels wide, %3 at %4 pt")
                            .arg(box->text())
                            .arg(drawn)
                            .arg(wanted)
                            .arg(points)));
}

// Every control at its place of the layout scaled to PERCENT, in the form's
// font at that size, its text whole; the window that size too, as drawn.
void expectLayoutAt(const FormFixture& f, double percent) {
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
        QTest::addColumn<double>("percent");
        QTest::newRow("Plasma's default") << 10.0 << "KDE" << 100.0;
        QTest::newRow("Plasma at 20 pt") << 20.0 << "KDE" << 200.0;
        QTest::newRow("Plasma at 12.5 pt") << 12.5 << "KDE" << 125.0;
        QTest::newRow("Plasma at 11 pt") << 11.0 << "KDE" << 110.0;
        QTest::newRow("Plasma at 13.75 pt") << 13.75 << "KDE" << 137.5;
        QTest::newRow("Plasma without a font set: Qt's 9 pt") << 9.0 << "KDE" << 100.0;
        QTest::newRow("GNOME's default") << 11.0 << "GNOME" << 100.0;
        QTest::newRow("GNOME at 22 pt, in a list") << 22.0 << "ubuntu:GNOME" << 200.0;
        QTest::newRow("GNOME at 12 pt") << 12.0 << "GNOME" << 1200 / 11.0;
        QTest::newRow("Budgie's default") << 11.0 << "Budgie:GNOME" << 100.0;
        QTest::newRow("Cinnamon's default") << 9.0 << "X-Cinnamon" << 100.0;
        QTest::newRow("Cinnamon at 18 pt") << 18.0 << "X-Cinnamon" << 200.0;
        QTest::newRow("a desktop's name only within another's")
            << 11.0 << "GNOME-Flashback" << 110.0;
        QTest::newRow("Xfce at 12 pt, against GTK's 10") << 12.0 << "XFCE" << 120.0;
        QTest::newRow("no desktop, Qt's 9 pt") << 9.0 << "" << 100.0;
        QTest::newRow("larger than Windows offers") << 30.0 << "KDE" << 225.0;
        QTest::newRow("a font in pixels") << -1.0 << "KDE" << 100.0;
    }
    void desktopsFontCountsAgainstItsDefault() {
        QFETCH(double, points);
        QFETCH(QString, desktops);
        QFETCH(double, percent);
        QCOMPARE(nelvane::desktopTextPercent(points, desktops.toStdString()), percent);
    }

    // The desktop's own setting reached the program through Qt's platform
    // theme, and counts against the default of the desktop the session names.
    void theDesktopsFontIsTheOneSet() {
        QCOMPARE(QApplication::font().pointSizeF(), desktopPoints());
        QCOMPARE(nelvane::desktopTextPercent(), chosenPercent());
    }

    // The form's face is the one Qt's own lookup of the family comes to: the
    // family itself where it is installed, else the same substitute.
    void theFaceIsTheOneQtsLookupFinds_data() {
        QTest::addColumn<QString>("family");
        QTest::newRow("the form's") << QString(nelvane::formFontFace);
        QTest::newRow("an installed one") << QFontInfo(QApplication::font()).family();
        QTest::newRow("one no font has") << QString("Nelvane Nowhere Sans");
    }
    void theFaceIsTheOneQtsLookupFinds() {
        QFETCH(QString, family);
        const QString face = nelvane::installedFace(family.toUtf8().constData());
        QCOMPARE(face, QFontInfo(QFont(family)).family());
        QCOMPARE(QFontInfo(QFont(face)).family(), face);
    }

    void windowStartsAtTheDesktopsTextSize() {
        FormFixture f;
        f.showAndActivate();
        expectLayoutAt(f, chosenPercent());
        f.edit()->setText("www.example.org");
        expectHostTextDrawnAt(f.edit(), 8 * chosenPercent() / 100.0);
    }

    // The error box is a window of Qt's in the desktop's own font, at the
    // user's text size by itself: not in the form's.
    void theErrorBoxIsInTheDesktopsFont() {
        FormFixture f;
        setErrorBoxPresenter(nullptr); // the real box, not the fixture's recorder
        f.showAndActivate();
        bool seen = false;
        readNextBox(this, seen, [&](QMessageBox* box) {
            QCOMPARE(box->font().pointSizeF(), desktopPoints());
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
        const double percent = chosenPercent() == 200 ? 125 : 200;
        const QPoint middle = f.form->frameGeometry().center();
        QFont changed = desktopFont;
        changed.setPointSizeF(desktopPoints() * percent / chosenPercent());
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
