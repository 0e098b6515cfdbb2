// rimbul-assetgen: draws the game's built-in pictures and the extra themes.
//
//   rimbul-assetgen <repo-root> [--preview <folder>]
//
// Writes assets/ (the built-in board, pieces, guide, splash and credits pictures and
// the resource list), Themes/ (two themes with their .rbp files), every picture of both
// also drawn at 2x beside it under Qt's "@2x" name, and desktop/icons (the
// application icon at every size, with its resource list) under <repo-root>. With --preview it also writes pictures of
// games in progress on every board, drawn the way the game draws them, for looking over the result.

#include "tools/assetgen/board_art.h"
#include "tools/assetgen/button_art.h"
#include "tools/assetgen/compose.h"
#include "tools/assetgen/credits_art.h"
#include "tools/assetgen/gem_art.h"
#include "tools/assetgen/guide_art.h"
#include "tools/assetgen/icon_art.h"
#include "tools/assetgen/outputs.h"
#include "tools/assetgen/sheets.h"
#include "tools/assetgen/splash_art.h"
#include "tools/assetgen/wood_piece_art.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <exception>
#include <utility>

namespace {

struct Theme {
    QString file;     // the .rbp file's name, without its ending
    QString malay;    // menu caption in Malay
    QString english;  // menu caption in English
};

const Theme kWood{"KayuCengal", "Papan Kayu Cengal", "Chengal Wood"};
const Theme kGems{"BatuPermata", "Batu Permata", "Gemstones"};

QString themeText(const Theme& t) {
    return t.malay + "\r\n" + t.english + "\r\n" + t.file + "Buah.bmp\r\n" + t.file + "Papan.bmp\r\n";
}

const char* const kResourceList =
    "<!DOCTYPE RCC>\n"
    "<RCC version=\"1.0\">\n"
    "  <qresource prefix=\"/assets\">\n"
    "    <file>RBBackButang.png</file>\n"
    "    <file>RBBackButang@2x.png</file>\n"
    "    <file>RBPieceButang.png</file>\n"
    "    <file>RBPieceButang@2x.png</file>\n"
    "    <file>guideImage.png</file>\n"
    "    <file>guideImage@2x.png</file>\n"
    "    <file>splash.png</file>\n"
    "    <file>splash@2x.png</file>\n"
    "    <file>credits.png</file>\n"
    "    <file>credits@2x.png</file>\n"
    "  </qresource>\n"
    "</RCC>\n";

// The splash as the window shows it: its version label and its two buttons on top.
QImage withWindowControls(const QImage& splash) {
    QImage shown = splash.convertToFormat(QImage::Format_RGB32);
    QPainter p(&shown);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(416, 160, 53, 13), Qt::AlignLeft | Qt::AlignVCenter, "Version 1.8");
    for (const auto& [y, caption] : {std::pair{224, "Melayu Brunei"}, std::pair{256, "English"}}) {
        const QRect r(384, y, 97, 25);
        p.fillRect(r, QColor(225, 225, 225));
        p.setPen(QColor(120, 120, 120));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, caption);
    }
    return shown;
}

// The icon's sizes in the hicolor theme, besides the scalable one.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString iconPath(int size) {
    const QString folder = size ? QString("%1x%1").arg(size) : QString("scalable");
    return "icons/hicolor/" + folder + "/apps/" RIMBUL_APP_ID + (size ? ".png" : ".svg");
}

// The window icon's resource list: every PNG size under /icons, named by its size.
QString iconResourceList() {
    QString list = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/icons\">\n";
    for (int size : kIconSizes) list += QString("    <file alias=\"%1.png\">%2</file>\n").arg(size).arg(iconPath(size));
    return list + "  </qresource>\n</RCC>\n";
}

// Every icon size enlarged eight times without smoothing, on a light and on a dark panel.
QImage iconSheet() {
    constexpr int kZoom = 8, kGap = 16;
    int width = kGap;
    for (int size : kIconSizes) width += (size <= 64 ? size * kZoom : size) + kGap;
    QImage sheet(width, 2 * (512 + 2 * kGap), QImage::Format_RGB32);
    QPainter p(&sheet);
    p.fillRect(0, 0, width, 512 + 2 * kGap, QColor(240, 240, 240));
    p.fillRect(0, 512 + 2 * kGap, width, 512 + 2 * kGap, QColor(48, 48, 52));
    int x = kGap;
    for (int size : kIconSizes) {
        const QImage icon = renderIcon(iconSvg(iconDetailFor(size)), size);
        const QImage shown = size <= 64 ? icon.scaled(icon.size() * kZoom) : icon;
        for (int y : {kGap, 512 + 3 * kGap}) p.drawImage(x, y, shown);
        x += shown.width() + kGap;
    }
    return sheet;
}

// The 2x picture's name beside the 1x one: "board.bmp" -> "board@2x.bmp".
QString atTwo(const QString& path) {
    const int dot = path.lastIndexOf('.');
    return path.left(dot) + "@2x" + path.mid(dot);
}

int usage() {
    std::fprintf(stderr, "usage: rimbul-assetgen <repo-root> [--preview <folder>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Text is drawn with the font engine, which needs a platform; no window is opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (argc != 2 && !(argc == 4 && QString(argv[2]) == "--preview")) return usage();
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString preview = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();

    try {
        const QString assets = root + "/assets/";
        const QString themes = root + "/Themes/";

        const QImage sand = sandBoard();
        const QImage buttons = makeWideSheet(buttonSprites());
        const QImage guide = guidePicture();
        const QImage sandGame = sampleGame(sand, buttons, guide);
        savePicture(sand, assets + "RBBackButang.png");
        savePicture(buttons, assets + "RBPieceButang.png");
        savePicture(guide, assets + "guideImage.png");
        const QImage splash = splashPicture(sandGame);
        savePicture(splash, assets + "splash.png");
        savePicture(creditsPicture(), assets + "credits.png");
        saveText(kResourceList, assets + "assets.qrc");

        const QImage sand2 = sandBoard(2);
        const QImage buttons2 = makeWideSheet(buttonSprites(2));
        const QImage guide2 = guidePicture(2);
        savePicture(sand2, atTwo(assets + "RBBackButang.png"));
        savePicture(buttons2, atTwo(assets + "RBPieceButang.png"));
        savePicture(guide2, atTwo(assets + "guideImage.png"));
        savePicture(splashPicture(sampleGame(sand2, buttons2, guide2), 2), atTwo(assets + "splash.png"));
        savePicture(creditsPicture(2), atTwo(assets + "credits.png"));

        const QString desktop = root + "/desktop/";
        saveText(iconSvg(IconDetail::Full), desktop + iconPath(0));
        for (int size : kIconSizes)
            saveIconPicture(renderIcon(iconSvg(iconDetailFor(size)), size), desktop + iconPath(size));
        saveText(iconResourceList(), desktop + "icons.qrc");

        const QImage wood = woodBoard();
        const QImage woodPieces = makeNarrowSheet(woodPieceSprites(), woodPieceMatte(), woodPieceKeys());
        savePicture(wood, themes + kWood.file + "Papan.bmp");
        savePicture(woodPieces, themes + kWood.file + "Buah.bmp");
        savePicture(woodBoard(2), atTwo(themes + kWood.file + "Papan.bmp"));
        savePicture(makeNarrowSheet(woodPieceSprites(2), woodPieceMatte(), woodPieceKeys()),
                    atTwo(themes + kWood.file + "Buah.bmp"));
        saveText(themeText(kWood), themes + kWood.file + ".rbp");

        const QImage marble = marbleBoard();
        const QImage gems = makeWideSheet(gemSprites());
        savePicture(marble, themes + kGems.file + "Papan.bmp");
        savePicture(gems, themes + kGems.file + "Buah.bmp");
        savePicture(marbleBoard(2), atTwo(themes + kGems.file + "Papan.bmp"));
        savePicture(makeWideSheet(gemSprites(2)), atTwo(themes + kGems.file + "Buah.bmp"));
        saveText(themeText(kGems), themes + kGems.file + ".rbp");

        if (!preview.isEmpty()) {
            savePicture(sandGame, preview + "/game-buttons.png");
            savePicture(sampleGame(sand2, buttons2, guide2), preview + "/game-buttons@2x.png");
            savePicture(sampleGame(wood, woodPieces, guide), preview + "/game-wood.png");
            savePicture(sampleGame(marble, gems, guide), preview + "/game-gems.png");
            // pieces only: the built-in board with each theme's pieces
            savePicture(sampleGame(sand, woodPieces, guide), preview + "/pieces-wood-on-sand.png");
            savePicture(sampleGame(sand, gems, guide), preview + "/pieces-gems-on-sand.png");
            savePicture(withWindowControls(splash), preview + "/splash-as-shown.png");
            savePicture(iconSheet(), preview + "/icons-enlarged.png");
            const auto zoom = [](const QImage& i) { return i.scaled(i.size() * 4); };
            savePicture(zoom(spriteStrip(sand, buttons)), preview + "/sprites-buttons.png");
            savePicture(zoom(spriteStrip(wood, woodPieces)), preview + "/sprites-wood.png");
            savePicture(zoom(spriteStrip(marble, gems)), preview + "/sprites-gems.png");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rimbul-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
