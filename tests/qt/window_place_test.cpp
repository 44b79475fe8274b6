// The main window is centred once, when first shown, and stays where the user
// put it afterwards: read from the real window on an X display, through what
// the display does to a window later (unmapped and mapped again, as a
// minimize and restore does; covered and uncovered; a new text size).
#include "form_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Counts the exposures the display gives WINDOW, from the moment it is made.
class Exposures : public QObject {
public:
    explicit Exposures(QWindow* window) : window_(window) { window->installEventFilter(this); }
    ~Exposures() override { window_->removeEventFilter(this); }
    Exposures(const Exposures&) = delete;
    Exposures& operator=(const Exposures&) = delete;

    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed())
            ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow* window_;
    int count_ = 0;
};

// Waits until the window's next exposure after the BEFORE'th has been handled
// to its end, by every filter of the window's and by the window itself.
bool nextExposureHandled(const Exposures& exposures, int before) {
    if (!QTest::qWaitFor([&] { return exposures.count() > before; }, 10000))
        return false;
    bool handled = false;
    const auto markHandled = [&handled] { handled = true; };
    QMetaObject::invokeMethod(qApp, markHandled, Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return handled; }, 10000);
}

QString placeOf(const QRect& frame) {
    return QString("%1,%2 %3x%4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

constexpr QPoint movedTo{40, 40};

// WINDOW's place and size as the X server has them, in the display's pixels:
// asked on Qt's own connection, after every request Qt has sent.
QRect displayGeometry(const QWindow* window) {
    auto* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), std::free);
    if (geometry == nullptr)
        return {};
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> onRoot(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        std::free);
    if (onRoot == nullptr)
        return {};
    return {onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height};
}

} // namespace

class WindowPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void isCentredWhenFirstShown() {
        FormFixture f;
        f.showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        const QRect frame = f.form->frameGeometry();
        const QPoint offCentre = frame.center() - f.form->screen()->availableGeometry().center();
        QVERIFY2(
            offCentre.manhattanLength() <= 1,
            qPrintable(QString("the frame is at %1 on a work area of %2")
                           .arg(placeOf(frame), placeOf(f.form->screen()->availableGeometry()))));
    }

    // Where no window manager frames it, the window itself is centred on the
    // work area, as the display has it: at a display scale other than 1
    // (QT_SCALE_FACTOR, one run each in CMakeLists.txt) the place Qt asks
    // for is in its own pixels, the display's are that many times more.
    void isCentredOnTheDisplayInItsPixels() {
        FormFixture f;
        f.form->winId();
        Exposures exposures(f.form->windowHandle());
        f.showAndActivate();
        QVERIFY2(nextExposureHandled(exposures, 0), "the display did not show the window");
        const QRect placed = displayGeometry(f.form->windowHandle());
        const qreal ratio = f.form->windowHandle()->devicePixelRatio();
        const QRectF work = f.form->screen()->availableGeometry().toRectF();
        const QPointF middle = (work.topLeft() + work.bottomRight()) / 2 * ratio;
        const QPointF offCentre = QRectF(placed).center() - middle;
        QVERIFY2(offCentre.manhattanLength() <= 2 * ratio,
                 qPrintable(QString("the window is at %1 on the display, a work area of %2 at "
                                    "a scale of %3")
                                .arg(placeOf(placed), placeOf(work.toRect()))
                                .arg(ratio)));
    }

    // Moved by the user, then shown again by the display: it stays there.
    void staysWhereItWasMoved_data() {
        QTest::addColumn<QString>("shownAgain");
        QTest::newRow("minimized and restored: unmapped and mapped again") << "unmapped";
        QTest::newRow("covered by another window and uncovered") << "covered";
    }
    void staysWhereItWasMoved() {
        QFETCH(QString, shownAgain);
        FormFixture f;
        f.form->winId(); // its window, to count exposures on from the first
        Exposures exposures(f.form->windowHandle());
        f.showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.form->move(movedTo);
        QTRY_COMPARE(f.form->windowHandle()->framePosition(), movedTo);
        const int before = exposures.count();
        QWidget cover;
        if (shownAgain == "unmapped") {
            f.form->hide();
            f.form->show();
        } else {
            cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            cover.setGeometry(f.form->frameGeometry().adjusted(-10, -10, 10, 10));
            cover.show();
            QVERIFY(QTest::qWaitForWindowExposed(&cover));
            cover.hide();
        }
        QVERIFY2(nextExposureHandled(exposures, before),
                 "the display did not show the window again");
        QCOMPARE(f.form->frameGeometry().topLeft(), movedTo);
        QCOMPARE(f.form->windowHandle()->framePosition(), movedTo);
    }

    // A new text size while the window is where the user moved it: it grows
    // about its own middle there, not about the screen's.
    void growsAboutItsMiddleWhereItWasMoved() {
        const QFont desktopFont = QApplication::font();
        FormFixture f;
        f.showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.form->move(movedTo);
        QTRY_COMPARE(f.form->windowHandle()->framePosition(), movedTo);
        const QPoint middle = f.form->frameGeometry().center();
        const QSize size = f.form->size();
        QFont larger = desktopFont;
        larger.setPointSizeF(desktopFont.pointSizeF() * 1.5);
        QApplication::setFont(larger); // the window hears of it from the event loop
        QTRY_VERIFY(f.form->size() != size);
        QTRY_VERIFY2((f.form->frameGeometry().center() - middle).manhattanLength() <= 2,
                     qPrintable(QString("the window's middle moved from %1,%2: it is at %3")
                                    .arg(middle.x())
                                    .arg(middle.y())
                                    .arg(placeOf(f.form->frameGeometry()))));
        QApplication::setFont(desktopFont);
    }
};

QTEST_MAIN(WindowPlaceTest)

#include "window_place_test.moc"
