// The application's default error handling: a failing handler ends in the error box.
#include "error_box.h"

#include "error_text.h"
#include "text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

QPointer<QWidget>& errorBoxOwner() {
    static QPointer<QWidget> owner;
    return owner;
}

// Owned by the main window, active or not: over it and centred on it, the
// window taking no input while it is up. Where the user works in another
// window, the main window asks for attention as the desktop shows it (X11:
// the demands-attention state; Wayland offers none to a program), without
// taking the focus.
void showModalStopBox(const QString& caption, const QString& text) {
    QWidget* owner = errorBoxOwner();
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    if (owner != nullptr && QApplication::activeWindow() == nullptr)
        QTimer::singleShot(0, owner, [owner] {
            if (owner->windowHandle() != nullptr)
                owner->windowHandle()->alert(0);
        });
    box.exec();
}

ErrorBoxPresenter& presenter() {
    static ErrorBoxPresenter current = showModalStopBox;
    return current;
}

} // namespace

void setErrorBoxOwner(QWidget* window) {
    errorBoxOwner() = window;
}

void setErrorBoxPresenter(ErrorBoxPresenter replacement) {
    presenter() = replacement ? std::move(replacement) : showModalStopBox;
}

void ShowException(const std::exception& error) {
    presenter()(QString::fromLatin1(nelvane::applicationTitle),
                fromText(nelvane::errorBoxText(error.what())));
}
