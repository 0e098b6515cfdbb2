// A paint box: a plain rectangle that the program draws itself, with mouse handlers.
//
// Its handler may be run by the window system (the box was uncovered) or by the program at
// any moment, outside any paint event (after a move, from the timer). So the box keeps its
// own picture, its surface: handlers draw into the surface through `canvas()`, and `flush()`
// puts the surface on the screen. A flushed surface is shown as it is; only a paint request
// of the window system runs the handler again. A handler that changed only some places of
// the surface flushes just those, and the screen is repainted there alone.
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

    // Makes the surface match the box's size (call after resizing the box).
    void resizeSurface();

    QImage& surface() { return surface_; }
    Canvas& canvas() { return *canvas_; }

    // Shows what the surface holds now.
    void flush();
    // Shows what the surface holds now inside `region`, the only places changed since the
    // last flush.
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
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage surface_;
    std::unique_ptr<Canvas> canvas_;
    bool flushed_ = false;  // the surface is newer than the last paint event
    bool leftPressed_ = false;
    bool transparent_ = false;
};

}  // namespace plat
