// The window manager's close request for a window that a modal box blocks. Qt drops such a
// request: while the about box or a message box is up, the window's close button, a
// taskbar's "Close" or a desktop's logout would do nothing at all. This watch sees the request
// on its way in and hands it to the answer given here, on the event loop, after the request
// has gone its way through Qt. X11 only; elsewhere it watches nothing.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace plat {

class BlockedCloseWatch : public QAbstractNativeEventFilter {
public:
    // Watches the close requests for `window`, a top-level window; `onBlockedClose` runs
    // for each one that arrives while a modal window other than `window` is up.
    BlockedCloseWatch(QWidget* window, std::function<void()> onBlockedClose);
    ~BlockedCloseWatch() override;
    BlockedCloseWatch(const BlockedCloseWatch&) = delete;
    BlockedCloseWatch& operator=(const BlockedCloseWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> onBlockedClose_;
    std::uint32_t protocolsAtom_ = 0;  // WM_PROTOCOLS
    std::uint32_t deleteAtom_ = 0;     // WM_DELETE_WINDOW
};

}  // namespace plat
