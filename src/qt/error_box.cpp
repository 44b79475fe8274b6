// The application's default error handling: a failing handler ends in the error box.
#include "error_box.h"

#include "error_text.h"
#include "text.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showModalStopBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

ErrorBoxPresenter& presenter() {
    static ErrorBoxPresenter current = showModalStopBox;
    return current;
}

} // namespace

void setErrorBoxPresenter(ErrorBoxPresenter replacement) {
    presenter() = replacement ? std::move(replacement) : showModalStopBox;
}

void ShowException(const std::exception& error) {
    presenter()(QString::fromLatin1(nelvane::applicationTitle),
                fromText(nelvane::errorBoxText(error.what())));
}
