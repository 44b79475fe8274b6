// The frame the desktop's window manager gives a window on an X display.
#include "window_frame.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

Owned<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t name, xcb_atom_t type, uint32_t length) {
    return {xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, name, type, 0, length),
                                   nullptr),
            std::free};
}

// The window manager that runs names itself on the root, and a window of its
// own names it back (a manager that has ended leaves the root's name behind).
bool managerSetsFrameExtents(xcb_connection_t* connection, xcb_window_t root,
                             xcb_atom_t frameExtents) {
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto named = property(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (named == nullptr || xcb_get_property_value_length(named.get()) != 4)
        return false;
    const xcb_window_t manager = *static_cast<xcb_window_t*>(xcb_get_property_value(named.get()));
    const auto namedBack = property(connection, manager, check, XCB_ATOM_WINDOW, 1);
    if (namedBack == nullptr || xcb_get_property_value_length(namedBack.get()) != 4 ||
        *static_cast<xcb_window_t*>(xcb_get_property_value(namedBack.get())) != manager)
        return false;
    const auto supported =
        property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    if (supported == nullptr)
        return false;
    const auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, frameExtents) != atoms + count;
}

xcb_connection_t* xConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t xWindow(const QWindow* window) {
    return static_cast<xcb_window_t>(window->winId());
}

// The window's size as the display has it, with EXTENTS around it, in Qt's pixels.
nelvane::WindowFrame frameOf(xcb_connection_t* connection, const QWindow* window,
                             const QMargins& extents) {
    const qreal ratio = window->devicePixelRatio();
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xWindow(window)), nullptr),
        std::free);
    const QSize size = geometry != nullptr ? QSize(qRound(geometry->width / ratio),
                                                   qRound(geometry->height / ratio))
                                           : window->size();
    return {extents, size.grownBy(extents)};
}

// The window's frame as its manager made it; none where it has set no
// extents yet.
std::optional<nelvane::WindowFrame> setFrame(xcb_connection_t* connection, const QWindow* window,
                                             xcb_atom_t frameExtents) {
    const auto extents = property(connection, xWindow(window), frameExtents, XCB_ATOM_CARDINAL, 4);
    if (extents == nullptr || xcb_get_property_value_length(extents.get()) != 16)
        return std::nullopt;
    const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
    const qreal ratio = window->devicePixelRatio();
    const auto logical = [ratio](uint32_t pixels) { return qRound(pixels / ratio); };
    // Left, right, top, bottom.
    return frameOf(
        connection, window,
        QMargins(logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3])));
}

// Waits for the window manager's PropertyNotify of the window's frame
// extents, then reads the frame; then for a size of the manager's own the
// window may take after (KWin makes a window at least as tall as its title
// bar), which differs from the one Qt fixed for it.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWindow* window, xcb_connection_t* connection, xcb_atom_t frameExtents,
               std::function<void(const nelvane::WindowFrame&)> framed)
        : QObject(window), window_(window), connection_(connection), frameExtents_(frameExtents),
          framed_(std::move(framed)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // FRAMED runs from the event loop, outside the event that brought the frame.
    void takeFrame() {
        const std::optional<nelvane::WindowFrame> frame =
            setFrame(connection_, window_, frameExtents_);
        if (!frame)
            return;
        frame_ = frame;
        QMetaObject::invokeMethod(
            this, [this, frame = *frame] { framed_(frame); }, Qt::QueuedConnection);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const auto type = event->response_type & ~0x80;
        if (!frame_ && type == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->window == xWindow(window_) && change->atom == frameExtents_ &&
                change->state == XCB_PROPERTY_NEW_VALUE)
                takeFrame();
        } else if (frame_ && type == XCB_CONFIGURE_NOTIFY) {
            const auto* change = static_cast<const xcb_configure_notify_event_t*>(message);
            if (change->window == xWindow(window_))
                followManagersSize(QSize(change->width, change->height));
        }
        return false;
    }

private:
    // Once: the window's size is the manager's, not the one Qt asked for.
    void followManagersSize(const QSize& pixels) {
        const qreal ratio = window_->devicePixelRatio();
        const QSize size(qRound(pixels.width() / ratio), qRound(pixels.height() / ratio));
        if (!frame_)
            return;
        const nelvane::WindowFrame& frame = *frame_;
        if (size.grownBy(frame.extents) == frame.size ||
            (window_->minimumSize() == window_->maximumSize() && size == window_->minimumSize()))
            return;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        const nelvane::WindowFrame resized{frame.extents, size.grownBy(frame.extents)};
        QMetaObject::invokeMethod(
            this,
            [this, resized] {
                const auto framed = std::move(framed_);
                deleteLater();
                framed(resized);
            },
            Qt::QueuedConnection);
    }

    QWindow* window_;
    xcb_connection_t* connection_;
    xcb_atom_t frameExtents_;
    std::function<void(const nelvane::WindowFrame&)> framed_;
    std::optional<nelvane::WindowFrame> frame_;
};

} // namespace

namespace nelvane {

void whenFramed(QWindow* window, std::function<void(const WindowFrame& frame)> framed) {
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr) {
        framed({window->frameMargins(), window->frameGeometry().size()});
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t frameExtents = atom(connection, "_NET_FRAME_EXTENTS");
    if (!managerSetsFrameExtents(connection, root, frameExtents)) {
        framed(frameOf(connection, window, {}));
        return;
    }
    // Watched before it is read: extents set in between are not missed. The
    // window owns the watch.
    auto* watch = new FrameWatch(window, connection, frameExtents, std::move(framed));
    watch->takeFrame();
}

// A request's place is the frame's corner under a north-west gravity, the
// window's own under a static one (ICCCM 4.1.2.3); Qt sets one of the two.
void moveFrame(QWindow* window, const WindowFrame& frame, const QPoint& corner) {
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr) {
        window->setFramePosition(corner);
        return;
    }
    constexpr uint32_t hasGravity = 1U << 9; // PWinGravity
    constexpr int gravityField = 17;
    const auto hints =
        property(connection, xWindow(window), XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 18);
    bool byFrame = false;
    if (hints != nullptr && xcb_get_property_value_length(hints.get()) == 18 * 4) {
        const auto* fields = static_cast<const uint32_t*>(xcb_get_property_value(hints.get()));
        byFrame = (fields[0] & hasGravity) != 0 && fields[gravityField] == XCB_GRAVITY_NORTH_WEST;
    }
    const QPoint place =
        byFrame ? corner : corner + QPoint(frame.extents.left(), frame.extents.top());
    const qreal ratio = window->devicePixelRatio();
    const uint32_t values[] = {static_cast<uint32_t>(qRound(place.x() * ratio)),
                               static_cast<uint32_t>(qRound(place.y() * ratio))};
    xcb_configure_window(connection, xWindow(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values);
    xcb_flush(connection);
}

} // namespace nelvane
