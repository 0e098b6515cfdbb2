#include "platform/paintbox.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>

#include <cmath>

namespace plat {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // moves are reported with no button held, too
    resizeSurface();
}

void PaintBox::resizeSurface() {
    const qreal ratio = devicePixelRatioF();
    // The screen's pixels that the box covers, its last partly covered ones included.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (surface_.size() == pixels.expandedTo(QSize(1, 1)) && surface_.devicePixelRatio() == ratio && canvas_) return;
    canvas_.reset();
    surface_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface_.setDevicePixelRatio(ratio);
    surface_.fill(colour());
    canvas_ = std::make_unique<Canvas>(&surface_);
}

void PaintBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWindow* handle = window()->windowHandle();
    if (followingScreens_ || !handle) return;
    followingScreens_ = true;
    connect(handle, &QWindow::screenChanged, this, &PaintBox::screenChanged);
}

void PaintBox::screenChanged() {
    if (surface_.devicePixelRatio() == devicePixelRatioF()) return;
    resizeSurface();
    flushed_ = false;
    update();
}

void PaintBox::setTransparent(bool transparent) {
    transparent_ = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    setAttribute(Qt::WA_NoSystemBackground, transparent);
    update();
}

void PaintBox::flush() {
    canvas_->finish();
    flushed_ = true;
    update();
}

void PaintBox::flush(const QRegion& region) {
    canvas_->finish();
    if (region.isEmpty()) return;
    flushed_ = true;
    update(region);
}

QColor PaintBox::colour() const {
    const QWidget* source = parentWidget() ? parentWidget() : this;
    return source->palette().color(QPalette::Window);
}

void PaintBox::paintEvent(QPaintEvent* event) {
    if (transparent_) return;
    if (surface_.devicePixelRatio() != devicePixelRatioF()) {
        // Another ratio: what the surface holds was drawn for another screen.
        resizeSurface();
        flushed_ = false;
    }
    if (!flushed_ && onPaint) onPaint(this);
    flushed_ = false;
    canvas_->finish();
    // Only what the window system asks for: after a flush of a few places, just those. The
    // surface has the screen's pixels, so it is copied whole at (0, 0), pixel for pixel, and
    // the paint event's clip keeps the copy to those places.
    QPainter painter(this);
    if (surface_.devicePixelRatio() == 1.0) {
        for (const QRect& r : event->region()) {
            const QRect part = r.intersected(surface_.rect());
            if (!part.isEmpty()) painter.drawImage(part.topLeft(), surface_, part);
        }
        return;
    }
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), surface_);
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeSurface();
}

bool PaintBox::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !onToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const Tip tip = onToolTip(help->pos().x(), help->pos().y());
    if (tip.text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip.text, this, tip.area);
    }
    return true;
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    const QPoint p = event->position().toPoint();
    if (onMouseDown) onMouseDown(this, event->button(), p.x(), p.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (onMouseMove) onMouseMove(this, event->buttons(), p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (onMouseUp) onMouseUp(this, event->button(), p.x(), p.y());
    // A click is a left press and release on the box.
    if (event->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        if (rect().contains(p) && onClick) onClick(this);
    }
}

}  // namespace plat
