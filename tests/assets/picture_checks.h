#pragma once
// Small helpers shared by the picture tests.

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdlib>

inline QString sourcePath(const QString& relative) { return QStringLiteral(RIMBUL_SOURCE_DIR "/") + relative; }

inline int luma(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

constexpr int kSprite = 29;

// The red channel of a wide sheet's map beside colour pixel (x, y).
inline int mapAt(const QImage& sheet, int x, int y) { return qRed(sheet.pixel(x + kSprite, y)); }

inline int colourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}
