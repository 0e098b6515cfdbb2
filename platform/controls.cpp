/*
 * Builds fonts, fixes control geometry, recolours palettes and implements a button and a captioned
 * panel. A button's click runs its handler first and reads the modal result afterwards, so the
 * handler can still change or cancel the closing. The panel paints its caption with its own font
 * and palette, so the colour helpers work on it too.
 */
#include "platform/controls.h"

#include <QDialog>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>

namespace plat {

QFont sansFont(int pixelHeight, bool bold) {
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void place(QWidget* control, int x, int y, int width, int height) {
    control->setGeometry(x, y, width, height);
    control->setFixedSize(width, height);
}

void setTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

void setBackgroundColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // click the focused one.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick) onClick(this);
        if (modalResult_ != mrNone) {
            // window() is the enclosing top-level widget; when that is not a QDialog, the modal
            // result closes nothing.
            if (auto* form = qobject_cast<QDialog*>(window())) form->done(modalResult_);
        }
    });
}

Panel::Panel(QWidget* parent, const QString& caption) : QFrame(parent), caption_(caption) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

void Panel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

}  // namespace plat
