// A label that opens its address through the desktop shell when clicked.
#pragma once

#include "link_target.h"

#include <QLabel>

class Thyperlink : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Address READ Address WRITE setAddress)

public:
    explicit Thyperlink(QWidget* owner = nullptr);

    nelvane::TAddressType AddressType() const { return addressType_; }
    void setAddressType(nelvane::TAddressType value) { addressType_ = value; }
    nelvane::TWindowSize WindowSize() const { return windowSize_; }
    void setWindowSize(nelvane::TWindowSize value) { windowSize_ = value; }
    QString Address() const { return address_; }
    void setAddress(const QString& value) { address_ = value; }

    // Hides QLabel::setText: a new caption becomes the address as well.
    void setText(const QString& caption);

signals:
    void clicked(QObject* Sender);

public slots:
    // The open action, run by a click on the label.
    void OpenAddress(QObject* Sender);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setUnderline(bool on);

    nelvane::TAddressType addressType_ = nelvane::atPage;
    nelvane::TWindowSize windowSize_ = nelvane::wsNormal;
    QString address_;
};
