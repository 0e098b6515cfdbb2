/*
 * Turns a manual's Markdown into a styled QTextDocument in two steps. parseManual checks the title
 * line and collects the diagram names; buildDocument lets Qt read the text, attaches the images
 * and then walks the blocks once, styling each by its heading level, its pictures or its place
 * after a picture. The walk leaves a role in every block's format, which roleOf reads back. Tables
 * and the contents list come after it, because the list is gathered from the Section roles that
 * the walk has set.
 */
#include "tools/manualgen/document.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace manualgen {

namespace {

// Shared by the search in parseManual, the resource names in buildDocument and the test in
// picturesOnly; a diagram is found only while all three agree.
const QString kPicturePrefix = QStringLiteral("diagram:");
const QString kContentsMark = QStringLiteral("{{contents}}");

// Typography. Sizes in points; widths of diagrams in millimetres.
const QString kBodyFamily = QStringLiteral("Liberation Serif");
const QString kHeadingFamily = QStringLiteral("Liberation Sans");
const QString kCodeFamily = QStringLiteral("Liberation Mono");
constexpr double kBodyPoints = 11.5;
constexpr double kCaptionPoints = 9.5;
constexpr double kSinglePictureMm = 92;
constexpr double kPairedPictureMm = 80;
const QColor kHeadingColour(24, 60, 100);
const QColor kCaptionColour(60, 60, 60);

// Image widths are given in pixels of a 96-dpi screen; the layout scales them to the page.
double mmToCssPixels(double mm) { return mm / 25.4 * 96.0; }

// Changes only the format object; the caller still has to write it back to the block.
void setRole(QTextBlockFormat& format, BlockRole role) { format.setProperty(kRoleProperty, static_cast<int>(role)); }

// Applies `change` to the character format of every fragment of the block.
template <typename Change>
void restyleFragments(QTextDocument& doc, const QTextBlock& block, Change change) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        // The change starts from the fragment's own format because setCharFormat replaces the
        // whole format: bold, italics or links that `change` leaves alone are kept.
        QTextCharFormat format = fragment.charFormat();
        change(format);
        QTextCursor cursor(&doc);
        cursor.setPosition(fragment.position());
        // Selects exactly this fragment. Without a selection setCharFormat would not touch the
        // existing text.
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

// The names of the diagrams in a block when it holds nothing but diagrams, else empty.
QStringList picturesOnly(const QTextBlock& block) {
    QStringList names;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat() && format.toImageFormat().name().startsWith(kPicturePrefix)) {
            names << format.toImageFormat().name();
        } else if (!fragment.text().trimmed().isEmpty()) {
            return {};
        }
    }
    return names;
}

void styleHeading(QTextDocument& doc, const QTextBlock& block, int level) {
    // Level 3 and everything deeper look the same and share the Subsection role.
    const double size = level == 1 ? 24 : level == 2 ? 16 : 12.5;
    restyleFragments(doc, block, [&](QTextCharFormat& f) {
        // The Markdown reader gives headings a relative size; it is removed so that the point size
        // below alone decides.
        f.clearProperty(QTextFormat::FontSizeAdjustment);
        f.setFontFamilies({kHeadingFamily});
        f.setFontPointSize(size);
        f.setFontWeight(QFont::Bold);
        f.setForeground(kHeadingColour);
    });
    // Starts from the existing format, since setBlockFormat replaces all of it and the heading
    // level has to survive.
    QTextBlockFormat format = block.blockFormat();
    setRole(format, level == 1 ? BlockRole::Title : level == 2 ? BlockRole::Section : BlockRole::Subsection);
    format.setTopMargin(points(level == 1 ? 0 : level == 2 ? 16 : 10));
    format.setBottomMargin(points(level == 1 ? 14 : 5));
    if (level == 1) format.setAlignment(Qt::AlignHCenter);
    QTextCursor(block).setBlockFormat(format);
}

// Needs the images to be in the document's resources already, because the height is worked out
// from the real picture. `count` is the number of diagrams in the block: two or more are drawn
// narrower.
void stylePicture(QTextDocument& doc, const QTextBlock& block, qsizetype count) {
    const double width = mmToCssPixels(count > 1 ? kPairedPictureMm : kSinglePictureMm);
    restyleFragments(doc, block, [&](QTextCharFormat& f) {
        if (!f.isImageFormat()) {
            f.setFontPointSize(40);  // a blank this size keeps two diagrams apart
            return;
        }
        QTextImageFormat image = f.toImageFormat();
        const QImage picture = doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
        image.setWidth(width);
        // Keeps the picture's proportions. The arithmetic is in floating point, so nothing is
        // rounded: a picture of 1000 by 1200 at a width of 347.7 gets a height of about 417. The
        // picture must not be empty, as its width is the divisor.
        image.setHeight(width * picture.height() / picture.width());
        // Assigning back to the plain character format loses nothing, since the image's name and
        // size are stored as properties of the format.
        f = image;
    });
    QTextBlockFormat format = block.blockFormat();
    setRole(format, BlockRole::Picture);
    format.setAlignment(Qt::AlignHCenter);
    format.setTopMargin(points(6));
    format.setBottomMargin(points(3));
    QTextCursor(block).setBlockFormat(format);
}

void styleCaption(QTextDocument& doc, const QTextBlock& block) {
    restyleFragments(doc, block, [](QTextCharFormat& f) {
        f.setFontPointSize(kCaptionPoints);
        f.setFontFamilies({kHeadingFamily});
        f.setForeground(kCaptionColour);
    });
    QTextBlockFormat format = block.blockFormat();
    setRole(format, BlockRole::Caption);
    format.setAlignment(Qt::AlignLeft);
    // The margins on both sides set the caption in from the body text; 24 points are 32 pixels in
    // the document's units.
    format.setLeftMargin(points(24));
    format.setRightMargin(points(24));
    format.setBottomMargin(points(12));
    QTextCursor(block).setBlockFormat(format);
}

// A line of a code block, as the Markdown reader marks it.
bool isCodeLine(const QTextBlock& block) { return block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage); }

// Handles whatever is not a heading, picture or caption: paragraphs, list items, table cells and
// lines of code.
void styleBody(QTextDocument& doc, const QTextBlock& block) {
    const bool code = isCodeLine(block);
    restyleFragments(doc, block, [code](QTextCharFormat& f) {
        // The second test catches code within a sentence, which gets the code font while the rest
        // of its block keeps the body font.
        if (code || f.fontFixedPitch()) {
            f.setFontFamilies({kCodeFamily});
            f.setFontPointSize(kBodyPoints - 1.5);
        }
    });
    QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(kRoleProperty)) setRole(format, BlockRole::Body);
    if (code) {
        // Each line of a code block is a block of its own, so a bottom margin would open gaps
        // between the lines.
        format.setBottomMargin(0);
        format.setLeftMargin(points(18));
        format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
        QTextCursor(block).setBlockFormat(format);
        return;
    }
    const bool inTable = QTextCursor(block).currentTable() != nullptr;
    // The condition covers both cases: list items and table cells get 2 points, free paragraphs 6.
    format.setBottomMargin(points(block.textList() || inTable ? 2 : 6));
    // Justifying would stretch the spaces in short lines of lists and narrow cells.
    if (!block.textList() && !inTable) format.setAlignment(Qt::AlignJustify);
    format.setLineHeight(112, QTextBlockFormat::ProportionalHeight);
    QTextCursor(block).setBlockFormat(format);
}

// Looks at the frames directly under the root, so a table nested in another frame is not reached.
void styleTables(QTextDocument& doc) {
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr) continue;
        QTextTableFormat format = table->format();
        format.setBorder(points(0.6));
        format.setBorderBrush(QColor(120, 120, 120));
        format.setBorderCollapse(true);
        format.setCellPadding(points(4));
        format.setCellSpacing(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setTopMargin(points(4));
        format.setBottomMargin(points(10));
        // Marks the first row as a header, which the layout repeats when the table runs on to
        // another page.
        format.setHeaderRowCount(1);
        table->setFormat(format);
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(0, c);
            QTextCharFormat header = cell.format();
            header.setBackground(QColor(228, 234, 242));
            cell.setFormat(header);
            // A cell can hold several blocks. The next cell's first block starts after
            // lastPosition, which ends the loop.
            for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid() && b.position() <= cell.lastPosition();
                 b = b.next()) {
                restyleFragments(doc, b, [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
            }
        }
    }
}

// Replaces the "{{contents}}" paragraph by one entry per section after it; the page writer
// fills in the page numbers once the pages are laid out.
void insertContents(QTextDocument& doc) {
    QTextBlock mark;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.text().trimmed() == kContentsMark) {
            mark = b;
            break;
        }
    }
    if (!mark.isValid()) return;
    QStringList sections;
    bool first = true;
    for (QTextBlock b = mark.next(); b.isValid(); b = b.next()) {
        if (roleOf(b) != BlockRole::Section) continue;
        sections << b.text();
        if (first) {
            // The manual proper starts on a page of its own, after the contents.
            QTextBlockFormat format = b.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            format.setTopMargin(0);
            QTextCursor(b).setBlockFormat(format);
            first = false;
        }
    }
    // Empties the paragraph but keeps the block itself, which then becomes the first entry. With
    // no sections after it, an empty paragraph remains.
    QTextCursor cursor(mark);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (int k = 0; k < sections.size(); ++k) {
        // A fresh format, so the entries take over nothing of the body style that the mark was
        // given.
        QTextBlockFormat format;
        setRole(format, BlockRole::ContentsEntry);
        // Counts the listed sections from the mark onwards, not all the sections of the document.
        // Whoever looks up a target has to count in the same way.
        format.setProperty(kContentsTargetProperty, k);
        format.setBottomMargin(points(3));
        QTextCharFormat text;
        text.setFontFamilies({kBodyFamily});
        text.setFontPointSize(kBodyPoints + 0.5);
        // The first entry reuses the emptied block; each later one opens a new block after the
        // text just inserted, which keeps the entries in order.
        if (k > 0)
            cursor.insertBlock(format, text);
        else
            cursor.setBlockFormat(format);
        // The zeros after the tab hold the place of the page number.
        cursor.insertText(sections[k] + QStringLiteral("\t00"), text);
    }
}

}  // namespace

// A block without the property reads as 0, which is Body, so Body has to stay the zero value.
BlockRole roleOf(const QTextBlock& block) {
    return static_cast<BlockRole>(block.blockFormat().intProperty(kRoleProperty));
}

ManualSource parseManual(const QString& markdown, const QString& fileName) {
    ManualSource source;
    source.markdown = markdown;
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    // Splitting an empty text still gives one empty line, so an empty file fails the second test
    // and gets the same message.
    if (lines.isEmpty() || !lines.front().startsWith(QStringLiteral("# "))) {
        throw ManualError(QStringLiteral("%1: the first line must be the title, \"# ...\"").arg(fileName));
    }
    source.title = lines.front().mid(2).trimmed();
    // Accepts any text in the brackets and takes the name up to the closing parenthesis:
    // "![Start](diagram:first)" gives "first".
    static const QRegularExpression reference(QStringLiteral("!\\[[^\\]]*\\]\\(") + kPicturePrefix +
                                              QStringLiteral("([^)\\s]*)\\)"));
    // A diagram shown twice is listed twice.
    for (auto it = reference.globalMatch(markdown); it.hasNext();) source.diagramNames << it.next().captured(1);
    return source;
}

// The order of the steps matters: read the text, add the images, style the blocks, then the
// tables, then the contents. Throws ManualError when a diagram is missing and returns a document
// that the caller owns.
std::unique_ptr<QTextDocument> buildDocument(const ManualSource& source, const QHash<QString, QImage>& pictures) {
    auto doc = std::make_unique<QTextDocument>();
    QFont body(kBodyFamily);
    body.setPointSizeF(kBodyPoints);
    doc->setDefaultFont(body);
    doc->setDocumentMargin(0);
    doc->setIndentWidth(points(16));
    // The reader inserts an image only with its text, so a diagram without one gets a word.
    QString markdown = source.markdown;
    // Works on a copy, so source.markdown stays as it was read: "![](diagram:first)" becomes
    // "![diagram](diagram:first)" with the name untouched.
    markdown.replace(QStringLiteral("![](") + kPicturePrefix, QStringLiteral("![diagram](") + kPicturePrefix);
    doc->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    // After the text: reading it clears the document's resources.
    for (const QString& name : source.diagramNames) {
        // Checked before any styling, because stylePicture divides by the width of the image it
        // looks up.
        if (!pictures.contains(name)) throw ManualError(QStringLiteral("no diagram named %1").arg(name));
        doc->addResource(QTextDocument::ImageResource, QUrl(kPicturePrefix + name), pictures.value(name));
    }

    // True while the block just handled was a picture. Picture, paragraph, paragraph become
    // Picture, Caption and Body; a heading or an empty block after the picture also clears it, so
    // later text is not taken for a caption.
    bool afterPicture = false;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        const QStringList names = picturesOnly(b);
        if (level > 0) {
            styleHeading(*doc, b, level);
            afterPicture = false;
        } else if (!names.isEmpty()) {
            stylePicture(*doc, b, names.size());
            afterPicture = true;
        } else if (afterPicture && !b.text().trimmed().isEmpty()) {
            styleCaption(*doc, b);
            afterPicture = false;
        } else {
            styleBody(*doc, b);
            afterPicture = false;
        }
    }
    styleTables(*doc);
    // Last, so that the new entries are not restyled as body text.
    insertContents(*doc);
    return doc;
}

}  // namespace manualgen
