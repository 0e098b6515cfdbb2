// The theme menus: every theme is offered twice, under "board and pieces" and under "pieces
// only"; item n of both submenus stands for the same theme, tagged -1 for the built-in
// theme and with its index in the path lists for a theme file.
#include <QFileInfo>

#include "window/gui.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "render/bitmapfile.h"
#include "render/sprites.h"
#include "render/themefiles.h"

namespace {

// The 2x drawing beside a theme's picture, for screens of a higher pixel ratio; null when
// there is none. The theme works without it, so one that cannot be read is passed over.
QImage loadTwoX(const QString& path) {
    const QString twoX = render::twoXPath(path);
    if (!QFileInfo(twoX).isFile()) return QImage();
    return render::loadBitmapFile(twoX, nullptr);
}

}  // namespace

void TForm1::AddThemeItems(const QString& caption, int tag) {
    auto add = [&](plat::MenuItem* submenu, void (TForm1::*handler)(QObject*)) {
        auto* item = new plat::MenuItem(caption, this);
        item->setTag(tag);
        item->setRadioItem(true);
        item->onClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
        submenu->add(item);
    };
    add(BoardTheme, &TForm1::permataMenuClick);
    add(PieceTheme, &TForm1::pieceThemeClick);
}

void TForm1::discoverThemes() {
    const QString folder = render::themeFolder(plat::programFolder());
    const QStringList files = render::listThemeFiles(folder);
    // The splash's two seconds count from here.
    splashMark = otak::readClock();
    for (const QString& file : files) {
        const std::optional<render::ThemeFile> theme = render::readThemeFile(folder, file);
        if (!theme) continue;
        AddThemeItems(melayu ? theme->malayName : theme->englishName, int(themePiecePaths.size()));
        themePiecePaths.append(theme->piecePath);
        themeBoardPaths.append(theme->boardPath);
    }
}

void TForm1::permataMenuClick(QObject* Sender) {
    auto* item = qobject_cast<plat::MenuItem*>(Sender);
    if (!item) {
        // Advance to the next board theme, cyclically.
        const int count = BoardTheme->count();
        int checked = 0;
        for (int i = 0; i < count; ++i) {
            if (BoardTheme->item(i)->checked()) checked = i;
        }
        // The demo's next theme is no choice of the player's.
        themeCycling = true;
        BoardTheme->item((checked + 1) % count)->click();
        themeCycling = false;
        return;
    }

    item->setChecked(true);
    const int position = BoardTheme->indexOf(item);
    if (position >= 0 && position < PieceTheme->count()) PieceTheme->item(position)->setChecked(true);

    if (item->tag() == -1) {
        spriteSheet.applyTheme(RBBackButang, RBPieceButang);
        boardView.setBoardPicture({RBBackButang, RBBackButang2x});
        boardView.setPieceSheet({RBPieceButang, RBPieceButang2x});
    } else {
        // A picture that cannot be loaded leaves the previous theme's pictures in use.
        QString error;
        const QImage board = render::loadBitmapFile(themeBoardPaths.value(item->tag()), &error);
        if (board.isNull()) {
            SettleForBox();
            plat::showErrorBox(error);
            return;
        }
        const QImage pieces = render::loadBitmapFile(themePiecePaths.value(item->tag()), &error);
        if (pieces.isNull()) {
            SettleForBox();
            plat::showErrorBox(error);
            return;
        }
        spriteSheet.applyTheme(board, pieces);
        boardView.setBoardPicture({board, loadTwoX(themeBoardPaths.value(item->tag()))});
        boardView.setPieceSheet({pieces, loadTwoX(themePiecePaths.value(item->tag()))});
    }
    if (!themeCycling) RememberTheme(item->tag(), item->tag());
    boardView.invalidate();
    BoardDisplayPaint(nullptr);
}

void TForm1::pieceThemeClick(QObject* Sender) {
    auto* item = qobject_cast<plat::MenuItem*>(Sender);
    if (!item) return;
    item->setChecked(true);

    if (item->tag() == -1) {
        spriteSheet.preparePieceSheet(RBPieceButang);
        boardView.setPieceSheet({RBPieceButang, RBPieceButang2x});
    } else {
        QString error;
        const QImage pieces = render::loadBitmapFile(themePiecePaths.value(item->tag()), &error);
        if (pieces.isNull()) {
            SettleForBox();
            plat::showErrorBox(error);
            return;
        }
        spriteSheet.preparePieceSheet(pieces);
        boardView.setPieceSheet({pieces, loadTwoX(themePiecePaths.value(item->tag()))});
    }
    RememberTheme(kUnchangedTheme, item->tag());
    boardView.invalidate();
    BoardDisplayPaint(nullptr);
}
