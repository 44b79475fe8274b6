// The main window: type a host, press Open, and its page opens by the host's address.
#include "SDIMAIN.h"

#include "display.h"
#include "error_box.h"
#include "line_edit_accessible.h"
#include "main_window.h"
#include "one_line_validator.h"
#include "text.h"
#include "text_size.h"
#include "window_frame.h"
#include "wsocket.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// A plain top-level widget reads as a "filler" to a screen reader: the window
// is a dialog, announced with its caption. Qt owns what the factory makes.
QAccessibleInterface* dialogAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm1") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

constexpr Qt::WindowStates largeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// The form's face at its size for the text size PERCENT.
QFont formFont(double percent) {
    QFont font(nelvane::installedFace(nelvane::formFontFace));
    font.setPointSizeF(nelvane::formFontPoints * percent / 100.0);
    return font;
}

// The form's places are fixed pixels, laid out for the classic controls'
// metrics: a desktop style with a larger check box (Plasma 6's Breeze) cuts
// Auto's caption at the usual text size. Fusion draws the controls at those
// metrics, in the desktop's colours and the form's font. The application owns
// it, so that it outlives every widget drawn in it.
QStyle* formStyle() {
    static QStyle* const style = [] {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        fusion->setParent(QCoreApplication::instance());
        return fusion;
    }();
    return style;
}

// Each placed control's widget.
QWidget* placedWidget(const Ui::TForm1& ui, nelvane::FormControl control) {
    switch (control) {
    case nelvane::FormControl::label1:
        return ui.Label1;
    case nelvane::FormControl::openurl:
        return ui.openurl;
    case nelvane::FormControl::edit1:
        return ui.Edit1;
    case nelvane::FormControl::bitBtn1:
        return ui.BitBtn1;
    case nelvane::FormControl::checkBox1:
        return ui.CheckBox1;
    }
    throw std::logic_error("a control the form does not have");
}

// Where a frame of SIZE has its middle at the middle of DESKTOP's work area.
QPoint centredOnWorkArea(const QScreen& desktop, QSize size) {
    return desktop.availableGeometry().center() - QRect(QPoint(), size).center();
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      WSocket1(new TWSocket(this)), Timer1(new QTimer(this)),
      form_(*this, settings_, WSocket1->lookup(), *this), startsWhenExposed_(nelvane::onWayland()),
      holdsItsSize_(nelvane::onWayland()) {
    static const bool dialogAccessibleInstalled =
        (QAccessible::installFactory(dialogAccessible),
         QAccessible::installFactory(nelvane::lineEditAccessible), true);
    static_cast<void>(dialogAccessibleInstalled);
    // The form's font before its controls, which take it as they are made.
    textPercent_ = nelvane::desktopTextPercent();
    setFont(formFont(textPercent_));
    ui_.setupUi(this);
    setWindowTitle(QString::fromLatin1(nelvane::mainWindowCaption));
    setStyle(formStyle());
    for (QWidget* control : findChildren<QWidget*>())
        control->setStyle(formStyle());
    setErrorBoxOwner(this);
    // The link label lies below the client area, an opener only: hidden, a
    // screen reader does not offer it either.
    ui_.openurl->hide();
    layOut();
    WSocket1->setObjectName("WSocket1");
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(nelvane::closeDelayMs);
    Timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5% early

    // Centred on the desktop once; the user may move it afterwards.
    centreOnDesktop();
    ui_.Edit1->setFocus();
    // One line of any length, as the settings file holds it.
    ui_.Edit1->setMaxLength(std::numeric_limits<int>::max());
    ui_.Edit1->setValidator(new OneLineValidator(ui_.Edit1));

    connect(ui_.BitBtn1, &QPushButton::clicked, this, guarded(this, &TForm1::BitBtn1Click));
    connect(WSocket1, &TWSocket::OnDnsLookupDone, this,
            guarded(this, &TForm1::WSocket1DnsLookupDone));
    connect(Timer1, &QTimer::timeout, this, guarded(this, &TForm1::Timer1Timer));
    // The program's own change too: FormActivate marks its text as shown after.
    connect(ui_.Edit1, &QLineEdit::textChanged, this, [this] { form_.hostEdited(); });
}

void TForm1::BitBtn1Click() {
    form_.open();
}

void TForm1::WSocket1DnsLookupDone(QObject* /*Sender*/, quint16 Error) {
    form_.lookupDone(Error);
}

void TForm1::adoptEarlyLookup(std::shared_ptr<nelvane::EarlyLookup> lookup) {
    WSocket1->adoptEarlyLookup(std::move(lookup));
}

void TForm1::Timer1Timer() {
    form_.countdownEnded();
}

void TForm1::FormActivate() {
    form_.activate();
}

void TForm1::FormClose() {
    form_.close();
}

std::string TForm1::hostBoxText() const {
    return toText(ui_.Edit1->text());
}

void TForm1::showHost(const std::string& bytes) {
    ui_.Edit1->setText(fromText(bytes));
}

bool TForm1::autoChecked() const {
    return ui_.CheckBox1->isChecked();
}

void TForm1::checkAuto(bool checked) {
    ui_.CheckBox1->setChecked(checked);
}

void TForm1::clickOpen() {
    ui_.BitBtn1->click();
}

void TForm1::openPage(const std::string& url) {
    ui_.openurl->setAddress(fromText(url));
    ui_.openurl->OpenAddress(WSocket1);
}

void TForm1::closeWindow() {
    close();
}

void TForm1::start(std::chrono::milliseconds delay) {
    Timer1->start(delay);
}

void TForm1::stop() {
    Timer1->stop();
}

bool TForm1::running() const {
    return Timer1->isActive();
}

// Qt gives the box the keyboard only once the activation has been handled:
// filled before, the box would tell a screen reader of its new text before
// its focus, and Orca 43 then no longer introduces it. Given the keyboard
// first, the box is introduced, filled, when the screen reader reads it.
void TForm1::firstActivation() {
    if (!form_.firstActivation())
        return;
    if (QWidget* box = focusWidget(); box != nullptr && isActiveWindow())
        box->setFocus(Qt::ActiveWindowFocusReason);
    runHandler([this] { FormActivate(); });
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        firstActivation();
    // The desktop's general font changed: the user's text size with it.
    if (event->type() == QEvent::ApplicationFontChange)
        followTextSize();
    return QWidget::event(event);
}

// The desktop's general font changed: the form's font follows at the
// user's text size, and the layout with it; a window on screen keeps its
// middle where the program may place it.
void TForm1::followTextSize() {
    const double percent = nelvane::desktopTextPercent();
    if (percent == textPercent_)
        return;
    textPercent_ = percent;
    const QRect before = frameGeometry();
    setFont(formFont(percent));
    layOut();
    if (isVisible() && !nelvane::onWayland()) { // Wayland places windows itself
        const nelvane::Box place =
            nelvane::centredOn({before.x(), before.y(), before.width(), before.height()},
                               frameGeometry().width(), frameGeometry().height());
        move(place.left, place.top);
    }
}

// Every control at its place, scaled to the text size; Qt scales it all for
// the display's density.
void TForm1::layOut() {
    const auto scaled = [this](int pixels) {
        return nelvane::scaledLength(pixels, textPercent_, 96);
    };
    for (const auto& [control, place] : nelvane::placedControls) {
        const nelvane::ControlPlace at = nelvane::scaledPlace(place, textPercent_, 96);
        placedWidget(ui_, control)->setGeometry(at.left, at.top, at.width, at.height);
    }
    ui_.Label1->adjustSize(); // labels size themselves to their caption
    const QSize size(scaled(nelvane::clientWidth), scaled(nelvane::clientHeight));
    // A fixed size tells the desktop there is nothing to maximize; on Wayland
    // the window holds its size itself (see changeEvent).
    if (holdsItsSize_) {
        setMinimumSize(size);
        resize(size);
    } else {
        setFixedSize(size);
    }
}

// The frame, title bar included, in the middle of the desktop's work area:
// the screen less what docks and panels keep. Before the window is first
// shown its frame is not known, and the window alone is centred.
void TForm1::centreOnDesktop() {
    if (const QScreen* desktop = screen())
        move(centredOnWorkArea(*desktop, frameGeometry().size()));
}

// The FRAME the desktop has just given the window, in the middle of the
// desktop's work area, asked of the display itself: Qt may take the frame in only later.
void TForm1::centreFrame(const nelvane::WindowFrame& frame) {
    if (const QScreen* desktop = screen())
        nelvane::moveFrame(windowHandle(), frame, centredOnWorkArea(*desktop, frame.size));
}

// On screen, the window is centred with the frame the desktop gives it, once
// the desktop has (which may come after this first exposure), and never
// again: the user may move it. The first activation's work follows once the
// frame is drawn where the desktop need not activate the window, so that an
// error box it shows comes over the window.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        if (!nelvane::onWayland()) // Wayland places windows itself
            nelvane::whenFramed(windowHandle(),
                                [this](const nelvane::WindowFrame& frame) { centreFrame(frame); });
        if (startsWhenExposed_)
            QMetaObject::invokeMethod(this, &TForm1::firstActivation, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// Without a window manager nothing activates a new window: ask for it, so
// that the first activation comes on every display.
void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        if (windowHandle() != nullptr)
            windowHandle()->installEventFilter(this);
        activateWindow();
    }
}

// The window is laid out for its normal size: a maximize or full-screen
// request is answered by asking to be normal again, which gives it its size
// back. It keeps its size until the desktop has made it normal: a maximized
// window must take the desktop's size on Wayland.
void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (holdsItsSize_ && event->type() == QEvent::WindowStateChange &&
        (windowState() & largeStates) != 0)
        QMetaObject::invokeMethod(this, &TForm1::askToBeNormal, Qt::QueuedConnection);
}

void TForm1::askToBeNormal() {
    setWindowState(windowState() & ~largeStates);
}

// A close that cannot save still closes: the error is shown once, and the
// settings file keeps what it had.
void TForm1::closeEvent(QCloseEvent* event) {
    runHandler([this] { FormClose(); });
    event->accept();
}
