// Stand-ins for the desktop's opener and the error box that remember what reached them.
#pragma once

#include "error_box.h"

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Catches opened URLs and error boxes for as long as a recorder lives, so that a test can compare
// them afterwards. Each constructor installs a global hook and each destructor removes it, so two
// recorders of one kind must not overlap.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls() {
        // Qt finds the slot by this name, so renaming it breaks the recording.
        for (const char* scheme : {"http", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedUrls() override {
        for (const char* scheme : {"http", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList urls;

public slots:
    void open(const QUrl& url) { urls << url.toString(); }
};

struct ErrorBox {
    QString caption;
    QString text;
};

class ShownErrorBoxes {
public:
    ShownErrorBoxes() {
        // The lambda keeps this, hence no copying.
        setErrorBoxPresenter([this](const QString& caption, const QString& text) {
            boxes.push_back({caption, text});
        });
    }
    ~ShownErrorBoxes() { setErrorBoxPresenter(nullptr); }
    ShownErrorBoxes(const ShownErrorBoxes&) = delete;
    ShownErrorBoxes& operator=(const ShownErrorBoxes&) = delete;
    std::vector<ErrorBox> boxes;
};
