#include "screen_reader_arrival.h"

#include <QAccessibleEvent>
#include <QTimer>
#include <QWidget>

namespace nelvane {

ScreenReaderArrival::ScreenReaderArrival(QWidget& window) : window_(window) {
    QAccessible::installActivationObserver(this);
}

ScreenReaderArrival::~ScreenReaderArrival() {
    QAccessible::removeActivationObserver(this);
}

// A window activated before now was activated unheard; one activated later
// is heard. Qt's bridge tells its observers before it sets itself up to
// send events: what is told waits for the event loop.
void ScreenReaderArrival::accessibilityActiveChanged(bool active) {
    if (active && window_.isActiveWindow())
        QTimer::singleShot(0, &window_, [this] { tellWhereTheKeyboardIs(); });
}

void ScreenReaderArrival::tellWhereTheKeyboardIs() {
    if (!window_.isActiveWindow())
        return;
    QWidget* focus = window_.focusWidget();
    QAccessibleEvent event(focus != nullptr ? static_cast<QObject*>(focus) : &window_,
                           QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace nelvane
