// libFuzzer entry for everything that reads what a theme brings. The first byte picks the
// reader: a theme file, a picture file, or a piece sheet (then a guide frame) built from
// the bytes. Files go through a private temporary folder, as the readers take paths.
#include "render/bitmapfile.h"
#include "render/sprites.h"
#include "render/themefiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static const bool pictures = [] {
        for (const char* name : {"p.bmp", "b.bmp"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly)) std::abort();
            file.write("x");
        }
        return true;
    }();
    (void)pictures;
    return dir;
}

// A new file each time: rewriting one in place makes some file systems flush it to disk.
void writeFile(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

void fuzzSheet(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return;
    const int width = data[0] % 72, height = (data[1] | data[2] << 8) % 320;
    const int frame = int(data[3] % 6) - 1;
    data += 4;
    size -= 4;
    QImage sheet(width, height, QImage::Format_RGB32);
    if (!sheet.isNull()) {
        const std::size_t bytes = std::size_t(width) * height * 4;
        std::uint8_t* bits = sheet.bits();
        for (std::size_t i = 0; i < bytes; ++i) bits[i] = size ? data[i % size] : 0;
    }
    // A sheet of its own for each input, so that a crash reproduces from its input alone.
    render::SpriteSheet sprites;
    sprites.preparePieceSheet(sheet);
    QImage target(40, 40, QImage::Format_RGB32);
    target.fill(0xff336699u);
    for (int row = -1; row <= 10; ++row) sprites.drawPieceSprite(target, row, row * 5 - 10, 50 - row * 7);
    render::drawGuideFrame(target, sheet, frame, 20, 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    QTemporaryDir& dir = folder();
    switch (data[0] % 3) {
    case 0:
        writeFile(dir.filePath(QStringLiteral("t.rbp")), data + 1, size - 1);
        (void)render::readThemeFile(dir.path(), QStringLiteral("t.rbp"));
        break;
    case 1: {
        writeFile(dir.filePath(QStringLiteral("picture")), data + 1, size - 1);
        QString error;
        (void)render::loadBitmapFile(dir.filePath(QStringLiteral("picture")), &error);
        break;
    }
    default:
        fuzzSheet(data + 1, size - 1);
        break;
    }
    return 0;
}
