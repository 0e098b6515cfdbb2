#include "platform/system.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace plat {

namespace {
int screenHeightOverride = 0;
QString& folderOverride() {
    static QString folder;
    return folder;
}
}  // namespace

int screenHeight() {
    if (screenHeightOverride > 0) return screenHeightOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

void setScreenHeightForTesting(int height) { screenHeightOverride = height; }

QString programFolder() {
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

void setProgramFolderForTesting(const QString& folder) { folderOverride() = folder; }

}  // namespace plat
