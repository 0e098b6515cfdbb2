// Theme files: small text files beside the program, each naming a theme in Malay and in
// English and the two pictures that make it (a piece sheet and a board picture).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace render {

struct ThemeFile {
    QString malayName, englishName, piecePath, boardPath;
};

// Only the first four lines of a theme file matter; no more than this many bytes are read.
constexpr qint64 kMaxThemeFileBytes = 64 * 1024;

// The folder "Themes" beside the executable if it exists, else the executable's folder.
// Returned without a trailing separator (except for the root folder itself).
QString themeFolder(const QString& executableDir);

// Bare names of the normal files matching "*.rbp" in folder, sorted ignoring case.
QStringList listThemeFiles(const QString& folder);

// Reads one theme file (lines ended by CR LF, LF or CR, used verbatim); nullopt when it
// has fewer than 4 lines or either picture file does not exist. Paths are
// folder-without-trailing-separator + "/" + line.
std::optional<ThemeFile> readThemeFile(const QString& folder, const QString& fileName);

}  // namespace render
