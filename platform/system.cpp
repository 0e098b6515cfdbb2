#include "platform/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <mutex>

namespace plat {

namespace {

// Test seams: set by a test on its own thread, read wherever the window asks. The height is
// an atomic, the folder (which no atomic holds) is kept under a lock.
std::atomic<int> screenHeightOverride{0};

struct FolderOverride {
    std::mutex mutex;
    QString folder;
};
FolderOverride& folderOverride() {
    static FolderOverride state;
    return state;
}

QString overriddenFolder() {
    FolderOverride& state = folderOverride();
    const std::lock_guard lock(state.mutex);
    return state.folder;
}

}  // namespace

int screenHeight() {
    const int overridden = screenHeightOverride.load(std::memory_order_relaxed);
    if (overridden > 0) return overridden;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

void setScreenHeightForTesting(int height) { screenHeightOverride.store(height, std::memory_order_relaxed); }

QString programFolderFor(const QString& executableDir, const QString& dataFromExecutable) {
    const QString data = QDir::cleanPath(executableDir + "/" + dataFromExecutable);
    return QFileInfo(data).isDir() ? data : executableDir;
}

QString programFolder() {
    const QString overridden = overriddenFolder();
    if (!overridden.isEmpty()) return overridden;
    // The path from the installed program's folder to its data folder (bin/ to share/rimbul/),
    // fixed by the build's install layout.
    return programFolderFor(QCoreApplication::applicationDirPath(), QStringLiteral(RIMBUL_DATA_FROM_PROGRAM));
}

void setProgramFolderForTesting(const QString& folder) {
    FolderOverride& state = folderOverride();
    const std::lock_guard lock(state.mutex);
    state.folder = folder;
}

}  // namespace plat
