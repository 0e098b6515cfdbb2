#include "render/themefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#include "render/regularfile.h"

namespace render {

namespace {

constexpr int kThemeLines = 4;

QString withoutTrailingSeparators(QString folder) {
    while (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8(bytes);
    return !utf8.hasError();
}

// The complete lines among `bytes`, each ended by CR LF, LF or CR; the last line may lack its
// end unless `cutShort` says the bytes stop before the file does. At most `wanted` lines.
QList<QByteArrayView> splitLines(QByteArrayView bytes, bool cutShort, int wanted) {
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n && lines.size() < wanted; ++i) {
        const char ch = bytes[i];
        if (ch != '\r' && ch != '\n') continue;
        lines.append(bytes.sliced(start, i - start));
        if (ch == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (lines.size() < wanted && start < n && !cutShort) lines.append(bytes.sliced(start));
    return lines;
}

// A path taken from a theme file names an existing picture only if it is a normal file; a
// line with a NUL byte cannot name any file at all.
bool isExistingFile(const QString& path) { return !path.contains(QChar(0)) && QFileInfo(path).isFile(); }

}  // namespace

QString themeFolder(const QString& executableDir) {
    if (executableDir.isEmpty()) return themeFolder(QStringLiteral("."));
    const QString base = withoutTrailingSeparators(executableDir);  // empty for the root
    const QString themes = base + QStringLiteral("/Themes");
    if (QFileInfo(themes).isDir()) return themes;
    return base.isEmpty() ? QStringLiteral("/") : base;
}

QStringList listThemeFiles(const QString& folder) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.rbp")});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Unsorted);
    QStringList names = dir.entryList();
    // Names equal but for case still come in a fixed order.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

std::optional<ThemeFile> readThemeFile(const QString& folder, const QString& fileName) {
    const QString base = withoutTrailingSeparators(folder);
    RegularFile file;
    if (!file.open(base + QLatin1Char('/') + fileName, nullptr)) return std::nullopt;
    const QByteArray content = file.read(kMaxThemeFileBytes + 1);
    const bool cutShort = content.size() > kMaxThemeFileBytes;
    QByteArrayView bytes = QByteArrayView(content).first(std::min<qsizetype>(content.size(), kMaxThemeFileBytes));
    if (bytes.startsWith("\xEF\xBB\xBF"))  // a byte-order mark is no part of the first line
        bytes = bytes.sliced(3);
    const QList<QByteArrayView> lines = splitLines(bytes, cutShort, kThemeLines);
    if (lines.size() < kThemeLines) return std::nullopt;

    // Theme files come from editors on any system: UTF-8 is read as such; a file that is not
    // valid UTF-8 is taken as Latin-1, so that no byte is lost or replaced.
    const bool utf8 = std::all_of(lines.begin(), lines.end(), isUtf8);
    const auto decode = [utf8](QByteArrayView line) {
        return utf8 ? QString::fromUtf8(line) : QString::fromLatin1(line);
    };
    ThemeFile theme;
    theme.malayName = decode(lines[0]);
    theme.englishName = decode(lines[1]);
    theme.piecePath = base + QLatin1Char('/') + decode(lines[2]);
    theme.boardPath = base + QLatin1Char('/') + decode(lines[3]);
    if (!isExistingFile(theme.piecePath) || !isExistingFile(theme.boardPath)) return std::nullopt;
    return theme;
}

}  // namespace render
