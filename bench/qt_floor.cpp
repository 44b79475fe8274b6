// The floor for any Qt program of this size: a bare window that quits as soon as it
// is shown or, given a host, resolves it and hands its page to the opener first.
// Given "controls", it carries the same controls in the same font as ours, so that
// what Qt costs to make and paint them is in the floor too; given "activation"
// as well, it opens the page at its first activation, as ours must, not at its show.
// Usage: qt_floor [HOST|-] [controls [activation]]
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstring>

#include <arpa/inet.h>
#include <netdb.h>

namespace {

QString firstAddress(const char* host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text,
                sizeof text);
    ::freeaddrinfo(found);
    return text;
}

class FloorWindow : public QWidget {
public:
    FloorWindow(const char* host, bool withControls, bool atActivation)
        : host_(host), atActivation_(atActivation) {
        setWindowTitle("Qt floor"); // titled as ours is, and for until_shown.sh to see
        setFixedSize(332, 29);
        if (!withControls)
            return;
        setFont(QFont("Tahoma", 8));
        (new QLabel("http://", this))->setGeometry(8, 8, 32, 13);
        (new QLineEdit(this))->setGeometry(44, 4, 153, 21);
        (new QPushButton("Open", this))->setGeometry(204, 4, 75, 21);
        (new QCheckBox("Auto", this))->setGeometry(284, 8, 45, 17);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (atActivation_)
            activateWindow();
        else
            openAndQuit();
    }

    bool event(QEvent* event) override {
        if (atActivation_ && event->type() == QEvent::WindowActivate)
            openAndQuit();
        return QWidget::event(event);
    }

private:
    void openAndQuit() {
        if (host_ != nullptr)
            QDesktopServices::openUrl(QUrl("http://" + firstAddress(host_)));
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

    const char* host_;
    bool atActivation_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const char* host = argc > 1 && std::strcmp(argv[1], "-") != 0 ? argv[1] : nullptr;
    const auto given = [&](int index, const char* word) {
        return argc > index && std::strcmp(argv[index], word) == 0;
    };
    FloorWindow window(host, given(2, "controls"), given(3, "activation"));
    window.show();
    return QApplication::exec();
}
