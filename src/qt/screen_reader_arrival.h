// A screen reader that comes while the window is already active hears where it is.
#pragma once

#include <QAccessible>

class QWidget;

namespace nelvane {

// Qt tells a screen reader of a window's activation and its focus only once
// its accessibility bridge is up, and asks the session bus where the
// accessibility bus is without waiting (Qt 6.8 on X11 first reads it off the
// root window): on a busy machine, or with the bus's launcher still starting,
// the window may be active first, and the screen reader then hears nothing.
// This tells it where the keyboard is once the bridge is up, if WINDOW is
// active by then.
class ScreenReaderArrival final : public QAccessible::ActivationObserver {
public:
    explicit ScreenReaderArrival(QWidget& window);
    ~ScreenReaderArrival() override;
    ScreenReaderArrival(const ScreenReaderArrival&) = delete;
    ScreenReaderArrival& operator=(const ScreenReaderArrival&) = delete;

    void accessibilityActiveChanged(bool active) override;

private:
    void tellWhereTheKeyboardIs();

    QWidget& window_;
};

} // namespace nelvane
