// The window's side of the settings remembered between starts: what was chosen last time put
// back at start-up through the same menus and controls a player uses, and each choice
// written as it is made. The demo's own choices (its rules, patterns and themes) are the
// demo's, not the player's, and are never remembered.
#include <QFileInfo>
#include <QRadioButton>
#include <QSignalBlocker>

#include "window/gui.h"

namespace {

// The item of `submenu` whose theme picture, by the tag's index into `paths`, is the file
// named `file`; the built-in theme's (tag -1) for an empty name, and null for a file no theme
// found at start-up has.
plat::MenuItem* themeItem(plat::MenuItem* submenu, const QStringList& paths, const QString& file) {
    for (int i = 0; i < submenu->count(); ++i) {
        plat::MenuItem* item = submenu->item(i);
        const int tag = item->tag();
        if (file.isEmpty() ? tag == -1 : tag >= 0 && QFileInfo(paths.value(tag)).fileName() == file) return item;
    }
    return nullptr;
}

}  // namespace

void TForm1::Remember(const std::function<void(prefs::Preferences&)>& change) {
    // The start-up's own choices (the first game, the built-in theme) are no player's.
    if (!restored) return;
    prefs::Preferences changed = preferences;
    change(changed);
    if (changed == preferences) return;
    preferences = changed;
    // A file that cannot be written costs the player nothing but the memory of this choice.
    prefs::save(preferences, settingsFile);
}

void TForm1::RestorePreferences() {
    const prefs::Preferences wanted = preferences;
    // The themes: the board theme brings its pieces, and a pieces-only theme then replaces them.
    if (plat::MenuItem* board = themeItem(BoardTheme, themeBoardPaths, wanted.boardTheme)) {
        if (!board->checked()) board->click();
    }
    if (plat::MenuItem* pieces = themeItem(PieceTheme, themePiecePaths, wanted.pieceTheme)) {
        if (!pieces->checked()) pieces->click();
    }

    // The rules and the pattern, set before the first game the way their controls set them,
    // without each control starting a game of its own.
    {
        const QSignalBlocker openingSignals(RimbulEmas), otherOpeningSignals(RimbulAsli);
        const QSignalBlocker kasSignals(mainSorongButton), otherKasSignals(mainLompatButton);
        (wanted.openingRule == 1 ? RimbulAsli : RimbulEmas)->setChecked(true);
        (wanted.kasJump == 1 ? mainLompatButton : mainSorongButton)->setChecked(true);
    }
    game.setOpeningRule(wanted.openingRule);
    game.setKasJump(wanted.kasJump);
    const int pattern = wanted.pattern < corakListBox->count() ? wanted.pattern : 0;
    game.choosePattern(pattern);
    if (pattern != 0) corakListBox->setItemIndex(pattern);

    // The opponent's game, which shows all of the above.
    if (wanted.opponent == prefs::kTwoPlayers) {
        DuaPemainMenuClick(nullptr);
    } else {
        ChooseOpponent(wanted.opponent >= 0 && wanted.opponent <= 3 ? wanted.opponent : 1);
    }
    // From here on the player's choices are remembered: first the language just chosen, and
    // that what could not be put back (a theme gone, a pattern past the list) is no longer.
    restored = true;
    Remember([&](prefs::Preferences& p) {
        p.melayu = melayu;
        if (!themeItem(BoardTheme, themeBoardPaths, wanted.boardTheme)) p.boardTheme.clear();
        if (!themeItem(PieceTheme, themePiecePaths, wanted.pieceTheme)) p.pieceTheme.clear();
        p.pattern = pattern;
    });
}

void TForm1::RememberTheme(int boardTag, int pieceTag) {
    auto file = [](const QStringList& paths, int tag) {
        return tag < 0 ? QString() : QFileInfo(paths.value(tag)).fileName();
    };
    Remember([&](prefs::Preferences& p) {
        if (boardTag != kUnchangedTheme) p.boardTheme = file(themeBoardPaths, boardTag);
        if (pieceTag != kUnchangedTheme) p.pieceTheme = file(themePiecePaths, pieceTag);
    });
}
