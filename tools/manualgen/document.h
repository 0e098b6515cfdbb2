// A manual's Markdown text as a styled text document: headings, body, tables, the diagrams
// it names ("![](diagram:NAME)") with the paragraph after each as its caption, and the
// contents list in place of the paragraph "{{contents}}".
#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <memory>
#include <stdexcept>

class QTextBlock;

namespace manualgen {

// A manual that cannot be made, with the reason.
class ManualError : public std::runtime_error {
public:
    explicit ManualError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The pages are laid out at this resolution. Fonts are given in points; every other length
// in the document (margins, padding, indents, tab stops, picture widths) in pixels of a
// 96-dpi screen, which the layout scales to the page.
constexpr double kLayoutDpi = 600;
constexpr double points(double pt) { return pt * 96.0 / 72.0; }

// What the layout needs to know of each block, kept in its block format.
enum class BlockRole { Body = 0, Title, Section, Subsection, Picture, Caption, ContentsEntry };
constexpr int kRoleProperty = 0x100000;            // QTextFormat::UserProperty
constexpr int kContentsTargetProperty = 0x100001;  // on a contents entry: which section, from 0

struct ManualSource {
    QString title;  // the text of the first "# " line
    QString markdown;
    QStringList diagramNames;  // every diagram it names, in order of appearance
};

// Reads a manual's text; it must begin with its "# " title line.
ManualSource parseManual(const QString& markdown, const QString& fileName);

// The styled document. Every diagram the text names must be among `pictures`.
std::unique_ptr<QTextDocument> buildDocument(const ManualSource& source, const QHash<QString, QImage>& pictures);

BlockRole roleOf(const QTextBlock& block);

}  // namespace manualgen
