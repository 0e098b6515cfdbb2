#include "platform/picture.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace plat {

void PictureLabel::load(const QString& path) {
    pictures_.oneX = QImage(path);
    const QString twoX = render::twoXPath(path);
    pictures_.twoX = QFile::exists(twoX) ? QImage(twoX) : QImage();
    // The label's own pixmap, for whatever reads it; the paint below shows the pictures.
    setPixmap(QPixmap::fromImage(pictures_.oneX));
    shown_ = QImage();
    update();
}

void PictureLabel::paintEvent(QPaintEvent* event) {
    if (pictures_.oneX.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (shown_.isNull() || shown_.devicePixelRatio() != ratio)
        shown_ = render::pictureForRatio(pictures_, size(), ratio);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), shown_);
}

}  // namespace plat
