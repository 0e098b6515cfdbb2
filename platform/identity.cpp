/*
 * Passes the compiled-in id to Qt and gathers the embedded pictures, one per size, into a single
 * window icon.
 */
#include "platform/identity.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>

namespace plat {

QString desktopId() { return QStringLiteral(RIMBUL_APP_ID); }

void setDesktopIdentity() {
    QGuiApplication::setDesktopFileName(desktopId());
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString picture = QString(":/icons/%1.png").arg(size);
        if (QFile::exists(picture)) icon.addFile(picture, QSize(size, size));
    }
    // With none of the pictures built in, the icon stays null and the current window icon is kept.
    if (!icon.isNull()) QGuiApplication::setWindowIcon(icon);
}

}  // namespace plat
