// Loading theme pictures from disk, which may be damaged, truncated or hostile.
#pragma once

#include <QImage>
#include <QString>

namespace render {

// The largest picture accepted: per side and in total. A board or piece picture never needs
// more; anything larger is refused before any memory is set aside for it.
constexpr int kMaxPictureSide = 16384;
constexpr qint64 kMaxPicturePixels = qint64(1) << 25;   // 32 Mi pixels, 128 MiB as RGB32

// Loads a picture file (Windows BMP; other formats Qt reads are accepted too) as Format_RGB32.
// Never crashes or allocates absurdly on damaged, truncated or hostile files (a header that
// claims an enormous size is rejected before any allocation). On failure returns a null
// QImage and sets *error (when error is not null) to a one-line reason naming the file.
QImage loadBitmapFile(const QString& path, QString* error);

}  // namespace render
