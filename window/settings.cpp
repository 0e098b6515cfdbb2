#include "window/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

namespace prefs {

namespace {

// The names the file gives each value. The opponent and the pace are kept as words, so that
// the file reads as what was chosen.
constexpr const char* kLanguage = "language";
constexpr const char* kOpponent = "opponent";
constexpr const char* kOpeningRule = "opening-rule";
constexpr const char* kKasSelection = "kas-selection";
constexpr const char* kPattern = "pattern";
constexpr const char* kBoardTheme = "board-theme";
constexpr const char* kPieceTheme = "piece-theme";
constexpr const char* kPace = "pace";
constexpr const char* kPossibleMoves = "show-possible-moves";
constexpr const char* kCoordinates = "show-coordinates";

constexpr const char* kOpponents[] = {"Cakoi", "Ambuyat", "Belacan", "Cincaluk"};
constexpr const char* kTwoPlayersWord = "two-players";
constexpr const char* kPaces[] = {"normal", "faster", "instant"};

// One of `words`, by its index; `fallback` for anything else.
template <std::size_t N>
int wordIndex(const QSettings& file, const char* key, const char* const (&words)[N], int fallback) {
    const QString value = file.value(key).toString();
    for (std::size_t i = 0; i < N; ++i) {
        if (value == QLatin1String(words[i])) return int(i);
    }
    return fallback;
}

// A whole number from `low` to `high`; `fallback` for anything else.
int number(const QSettings& file, const char* key, int low, int high, int fallback) {
    bool ok = false;
    const int value = file.value(key).toString().toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

bool yesNo(const QSettings& file, const char* key, bool fallback) {
    const QString value = file.value(key).toString();
    if (value == QLatin1String("true")) return true;
    if (value == QLatin1String("false")) return false;
    return fallback;
}

// A picture's file name in the theme folder: a plain name, nothing that climbs out of it.
QString fileName(const QSettings& file, const char* key) {
    const QString value = file.value(key).toString();
    if (value.isEmpty() || value.contains('/') || value.contains('\\') || value == "." || value == "..") return {};
    return value;
}

// No settings file of ours is larger than this; a larger one is none of ours.
constexpr qint64 kMostSettingsBytes = 64 * 1024;

// The file as the INI format has it: UTF-8 text whose every line is blank, a comment, a
// [section] or a key=value. QSettings reads what it can of anything else (and says so only at
// the first reading in a process), so the whole file is looked at before it is used.
bool wellFormed(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.read(kMostSettingsBytes + 1);
    if (bytes.size() > kMostSettingsBytes || file.error() != QFileDevice::NoError) return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) return false;
    for (const QString& line : text.split('\n')) {
        const QString l = line.trimmed();
        if (l.isEmpty() || l.startsWith(';') || l.startsWith('#')) continue;
        if (l.startsWith('[')) {
            if (!l.endsWith(']') || l.count('[') != 1 || l.count(']') != 1) return false;
            continue;
        }
        const qsizetype equals = l.indexOf('=');
        if (equals <= 0) return false;
        for (QChar c : l) {
            if (c.unicode() < 0x20) return false;
        }
    }
    return true;
}

}  // namespace

QString desktopSettingsFile() {
    // On Linux the native format is this INI format, in a ".conf" file under the XDG folder.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "rimbul", "rimbul").fileName();
}

Preferences load(const QString& name) {
    Preferences p;
    // A file that cannot be read whole, or that is not settings, is no settings at all, not a
    // part of them.
    if (name.isEmpty() || !QFileInfo(name).isFile() || !wellFormed(name)) return p;
    const QSettings file(name, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) return p;
    const Preferences fallback;
    const QString language = file.value(kLanguage).toString();
    if (language == QLatin1String("en")) p.melayu = false;
    if (language == QLatin1String("ms")) p.melayu = true;
    p.opponent = file.value(kOpponent).toString() == QLatin1String(kTwoPlayersWord)
                     ? kTwoPlayers
                     : wordIndex(file, kOpponent, kOpponents, fallback.opponent);
    p.openingRule = number(file, kOpeningRule, 0, 1, fallback.openingRule);
    p.kasJump = number(file, kKasSelection, 0, 1, fallback.kasJump);
    // The pattern's range is the engine's; one past it is told apart where the list is known.
    p.pattern = number(file, kPattern, 0, 999, fallback.pattern);
    p.boardTheme = fileName(file, kBoardTheme);
    p.pieceTheme = fileName(file, kPieceTheme);
    p.pace = Pace(wordIndex(file, kPace, kPaces, int(fallback.pace)));
    p.showPossibleMoves = yesNo(file, kPossibleMoves, fallback.showPossibleMoves);
    p.showCoordinates = yesNo(file, kCoordinates, fallback.showCoordinates);
    return p;
}

bool save(const Preferences& p, const QString& name) {
    if (name.isEmpty()) return true;
    // QSettings keeps what it could not parse of a file; the settings replace it whole.
    if (QFileInfo(name).isFile() && !wellFormed(name)) QFile::remove(name);
    QSettings file(name, QSettings::IniFormat);
    file.clear();
    file.setValue(kLanguage, p.melayu ? "ms" : "en");
    file.setValue(kOpponent, p.opponent == kTwoPlayers           ? QString(kTwoPlayersWord)
                             : p.opponent >= 0 && p.opponent < 4 ? QString(kOpponents[p.opponent])
                                                                 : QString(kOpponents[1]));
    file.setValue(kOpeningRule, p.openingRule);
    file.setValue(kKasSelection, p.kasJump);
    file.setValue(kPattern, p.pattern);
    file.setValue(kBoardTheme, p.boardTheme);
    file.setValue(kPieceTheme, p.pieceTheme);
    const int pace = int(p.pace);
    file.setValue(kPace, kPaces[pace >= 0 && pace < 3 ? pace : 0]);
    file.setValue(kPossibleMoves, p.showPossibleMoves);
    file.setValue(kCoordinates, p.showCoordinates);
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace prefs
