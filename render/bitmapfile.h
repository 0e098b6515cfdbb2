// Loading theme pictures from disk, which may be damaged, truncated or hostile.
#pragma once

#include <QImage>
#include <QString>

namespace render {

// The largest picture accepted: per side and in total. A board or piece picture never needs
// more; anything larger is refused before any memory is set aside for it.
constexpr int kMaxPictureSide = 16384;
constexpr qint64 kMaxPicturePixels = qint64(1) << 25;  // 32 Mi pixels, 128 MiB as RGB32
// A picture file in another format than a Windows bitmap is not read when it is larger.
constexpr qint64 kMaxPictureFileBytes = kMaxPicturePixels * 4;

// Loads a picture file (Windows BMP; other formats Qt reads are accepted too) as Format_RGB32.
// Never crashes, blocks or allocates absurdly on damaged, truncated or hostile files: only a
// regular file is read, never beyond the size it had when opened nor beyond what its header
// says the picture takes, and a header that claims an enormous size is rejected before any
// allocation. On failure returns a null QImage and sets *error (when error is not null) to a
// one-line reason naming the file.
QImage loadBitmapFile(const QString& path, QString* error);

}  // namespace render
