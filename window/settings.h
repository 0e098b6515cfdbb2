// The settings remembered between starts: the language last chosen (offered first at the
// language question), the opponent, the opening rule, the kas-selection mode, the pattern,
// the board and piece themes, the pace of the computer's gesture and the board's display
// options. They live in the desktop's usual place for a program's settings,
// ~/.config/rimbul/rimbul.conf (a QSettings file in the INI format), are read once at
// start-up and written whole each time one of them changes.
//
// A settings file that is missing, unreadable or malformed, and any value in it that is not
// one of the values below, gives the default instead: the program starts as it always did,
// never fails for its settings. A window made without a settings file (tests, the measuring
// tools) starts with the defaults and writes nothing.
#pragma once

#include <QString>

#include "session/gesture.h"

namespace prefs {

// The pace of the computer's gesture: the glide, the captures' blink and the release.
using session::Pace;

// The opponent played at start-up: a level 0..3 (Cakoi, Ambuyat, Belacan, Cincaluk), or two
// people at one board.
constexpr int kTwoPlayers = -1;

struct Preferences {
    bool melayu = true;   // the language last chosen: "Melayu Brunei" unless English was
    int opponent = 1;     // 0..3, or kTwoPlayers; the demo is never remembered
    int openingRule = 0;  // 0 Rimbul Emas, 1 Rimbul Asli
    int kasJump = 0;      // 0 Main Sorong, 1 Main Lompat
    int pattern = 0;      // from 0
    QString boardTheme;   // the board picture's file name in the theme folder; empty: built-in
    QString pieceTheme;   // the piece picture's file name in the theme folder; empty: built-in
    Pace pace = Pace::Normal;
    bool showPossibleMoves = false;  // "Show Possible Moves"
    bool showCoordinates = true;     // "Show Coordinates": the column and row numbers round the board

    bool operator==(const Preferences&) const = default;
};

// Where the program keeps its settings: ~/.config/rimbul/rimbul.conf as the desktop has it
// (XDG_CONFIG_HOME), the name QSettings gives organisation and application "rimbul".
QString desktopSettingsFile();

// The settings in `file`, each one that is missing or not understood at its default. An
// empty name reads nothing.
Preferences load(const QString& file);

// Writes `preferences` as the whole of `file` (a malformed file is replaced). False when it
// could not be written; an empty name writes nothing and is no failure.
bool save(const Preferences& preferences, const QString& file);

}  // namespace prefs
