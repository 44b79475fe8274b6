// A label that opens its address through the desktop shell when clicked.
#include "hyperlink.h"

#include "shell_open.h"
#include "text.h"

#include <QMouseEvent>

Thyperlink::Thyperlink(QWidget* owner) : QLabel(owner) {
    QPalette blueText = palette();
    blueText.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blueText);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    connect(this, &Thyperlink::clicked, this, &Thyperlink::OpenAddress);
}

void Thyperlink::setText(const QString& caption) {
    if (caption == text())
        return;
    QLabel::setText(caption);
    address_ = caption;
}

void Thyperlink::OpenAddress(QObject* /*Sender*/) {
    nelvane::shellOpen(nelvane::linkTarget(addressType_, toText(address_)), windowSize_);
}

void Thyperlink::setUnderline(bool on) {
    QFont underlined = font();
    underlined.setUnderline(on);
    setFont(underlined);
}

void Thyperlink::mouseMoveEvent(QMouseEvent* event) {
    setUnderline(true);
    QLabel::mouseMoveEvent(event);
}

void Thyperlink::leaveEvent(QEvent* event) {
    setUnderline(false);
    QLabel::leaveEvent(event);
}

void Thyperlink::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// Like a button, a click counts when the left button is released over the label.
void Thyperlink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(this);
}
