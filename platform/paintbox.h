// A paint box: a plain rectangle that the program draws itself, with mouse handlers.
//
// Its handler may be run by the window system (the box was uncovered) or by the program at
// any moment, outside any paint event (after a move, from the timer). So the box keeps its
// own picture, its surface: handlers draw into the surface through `canvas()`, and `flush()`
// puts the surface on the screen. A flushed surface is shown as it is; only a paint request
// of the window system runs the handler again. A handler that changed only some places of
// the surface flushes just those, and the screen is repainted there alone.
//
// The surface has the screen's own pixels: it is the box's size times the window's device
// pixel ratio, and carries that ratio, so that strokes drawn on it in the box's units come
// out at the screen's resolution. When the ratio changes (the window went to another screen,
// or the desktop's scale changed) the surface is made again at the new ratio and the box
// drawn anew: Qt 6.4 sends no event for it, so the ratio is compared when the window changes
// screens and at every paint.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/canvas.h"
#include "platform/controls.h"

namespace plat {

class PaintBox : public QWidget {
    Q_OBJECT
public:
    using MouseHandler = std::function<void(QObject* sender, Qt::MouseButton button, int x, int y)>;
    // Moves come with the buttons held at that moment.
    using MoveHandler = std::function<void(QObject* sender, Qt::MouseButtons buttons, int x, int y)>;
    // A tooltip for the point (x, y): its text, and the area of the box that it speaks of
    // (the tip goes once the pointer leaves it). An empty text: no tip there.
    struct Tip {
        QString text;
        QRect area;
    };
    using TipHandler = std::function<Tip(int x, int y)>;

    explicit PaintBox(QWidget* parent);

    // Makes the surface match the box's size and device pixel ratio (call after resizing the
    // box; the paint handler need not, the box does it before a paint).
    void resizeSurface();

    QImage& surface() { return surface_; }
    Canvas& canvas() { return *canvas_; }

    // Shows what the surface holds now.
    void flush();
    // Shows what the surface holds now inside `region` (in the box's units), the only places
    // changed since the last flush.
    void flush(const QRegion& region);

    // A transparent box draws nothing at all: an invisible hot spot over a picture.
    void setTransparent(bool transparent);

    // The colour the box takes from its parent.
    QColor colour() const;

    Handler onPaint;
    Handler onClick;
    MouseHandler onMouseDown;
    MoveHandler onMouseMove;
    MouseHandler onMouseUp;
    TipHandler onToolTip;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The window moved to another screen: the surface follows its ratio.
    void screenChanged();

    QImage surface_;
    std::unique_ptr<Canvas> canvas_;
    bool flushed_ = false;  // the surface is newer than the last paint event
    bool leftPressed_ = false;
    bool transparent_ = false;
    bool followingScreens_ = false;
};

}  // namespace plat
