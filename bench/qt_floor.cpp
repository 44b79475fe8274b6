// The floor for any Qt program of this size: a bare window that quits as soon as it
// is shown or, given a host, resolves it and hands its page to the opener first.
#include <QApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>
#include <QWidget>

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
    explicit FloorWindow(const char* host) : host_(host) { setFixedSize(332, 29); }

protected:
    void showEvent(QShowEvent*) override {
        if (host_ != nullptr)
            QDesktopServices::openUrl(QUrl("http://" + firstAddress(host_)));
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    const char* host_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    FloorWindow window(argc > 1 ? argv[1] : nullptr);
    window.show();
    return QApplication::exec();
}
