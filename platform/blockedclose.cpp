/*
 * Listens to raw X11 events for the window manager's delete request and queues the callback when
 * another modal window is up. The constructor looks up two atoms and installs the filter only if
 * both are found; each event is then narrowed by type, protocol, target window and modal state.
 * Every path returns false, so Qt still handles the event.
 */
#include "platform/blockedclose.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace plat {

namespace {

std::uint32_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return 0;
    const std::uint32_t atom = reply->atom;
    // xcb allocates the reply with malloc and leaves it to the caller to free.
    std::free(reply);
    return atom;
}

}  // namespace

BlockedCloseWatch::BlockedCloseWatch(QWidget* window, std::function<void()> onBlockedClose)
    : window_(window), onBlockedClose_(std::move(onBlockedClose)) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    protocolsAtom_ = internAtom(x11->connection(), "WM_PROTOCOLS");
    deleteAtom_ = internAtom(x11->connection(), "WM_DELETE_WINDOW");
    if (protocolsAtom_ == 0 || deleteAtom_ == 0) return;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedCloseWatch::~BlockedCloseWatch() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
}

bool BlockedCloseWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !window_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, as close requests are, so it is masked off
    // before comparing.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format != 32 || request->type != protocolsAtom_ || request->data.data32[0] != deleteAtom_)
        return false;
    const QWindow* handle = window_->windowHandle();
    if (!handle || request->window != handle->winId()) return false;
    // Not blocked: Qt delivers the request to the window as a close event of its own.
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == handle) return false;
    // The window is the call's context: if it is destroyed before the queued call runs, the
    // callback is dropped.
    QMetaObject::invokeMethod(window_, onBlockedClose_, Qt::QueuedConnection);
    return false;
}

}  // namespace plat
