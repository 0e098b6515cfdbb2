/*
 * Writes pictures and text to disk, making the target's folder first. A folder that cannot be
 * made, a picture that cannot be saved or a text file that cannot be opened raises
 * std::runtime_error.
 */
#include "tools/assetgen/outputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {
void makeFolderFor(const QString& path) {
    // mkpath also creates missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the folder for " + path.toStdString());
}
}  // namespace

void savePicture(const QImage& image, const QString& path) {
    makeFolderFor(path);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // An ending other than .bmp, in upper or lower case, gets PNG content.
    const char* format = path.endsWith(".bmp", Qt::CaseInsensitive) ? "BMP" : "PNG";
    if (!rgb.save(path, format)) throw std::runtime_error("cannot write " + path.toStdString());
}

void saveIconPicture(const QImage& image, const QString& path) {
    makeFolderFor(path);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void saveText(const QString& text, const QString& path) {
    makeFolderFor(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    // The file is opened without QIODevice::Text, so line endings are not translated on Windows.
    file.write(text.toUtf8());
}
