#include "platform/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

QString programFolderFor(const QString& executableDir, const QString& dataFromExecutable) {
    const QString data = QDir::cleanPath(executableDir + "/" + dataFromExecutable);
    return QFileInfo(data).isDir() ? data : executableDir;
}

QString programFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    // The path from the installed program's folder to its data folder (bin/ to share/rimbul/),
    // fixed by the build's install layout.
    return programFolderFor(QCoreApplication::applicationDirPath(), QStringLiteral(RIMBUL_DATA_FROM_PROGRAM));
}

void setProgramFolderForTesting(const QString& folder) { folderOverride() = folder; }

}  // namespace plat
