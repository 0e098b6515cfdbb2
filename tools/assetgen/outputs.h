#pragma once
// Writing the generated files: 24-bit PNG and BMP pictures and small text files,
// byte for byte the same on every run.

#include <QImage>
#include <QString>

// Saves as a 24-bit picture (no alpha channel); the format follows the file's ending.
void savePicture(const QImage& image, const QString& path);
// Saves as a PNG with its alpha channel (icons).
void saveIconPicture(const QImage& image, const QString& path);
// Writes `text` as UTF-8, exactly as given.
void saveText(const QString& text, const QString& path);
