#include "tools/manualgen/pages.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cmath>
#include <vector>

#include "tools/manualgen/document.h"

namespace manualgen {

namespace {

const QMarginsF kMarginsMm(20, 18, 20, 12);
constexpr double kFooterPoints = 26;  // the band under the text that holds the footer

// Points as dots of the page.
constexpr double dots(double pt) { return pt * kLayoutDpi / 72.0; }

// After a change of format the layout does not always lay out again every block after it;
// the whole document is laid out afresh instead (it is small).
void layOutAgain(QTextDocument& doc) { doc.markContentsDirty(0, doc.characterCount()); }

// The page of a block's first line, or of its last. The layout moves a line that would cross
// the foot of a page down to the next page within its block, so the block's own top may lie
// a page before its first line.
int pageOfLine(QTextDocument& doc, const QTextBlock& block, double pageHeight, bool last) {
    double top = doc.documentLayout()->blockBoundingRect(block).top();
    const QTextLayout* layout = block.layout();
    if (layout != nullptr && layout->lineCount() > 0) top += layout->lineAt(last ? layout->lineCount() - 1 : 0).y();
    return static_cast<int>(std::floor((top + 1) / pageHeight));
}

int pageOf(QTextDocument& doc, const QTextBlock& block, double pageHeight) {
    return pageOfLine(doc, block, pageHeight, false);
}

bool keepsWithNext(const QTextBlock& block) {
    const BlockRole role = roleOf(block);
    return role == BlockRole::Section || role == BlockRole::Subsection || role == BlockRole::Picture;
}

// Moves a block to the top of the next page: the block itself, or the heading or diagram
// just above it on the same page that keeps with it (and so on up). Returns the block that
// now starts the page, or an invalid block when nothing could be gained.
QTextBlock breakBefore(QTextDocument& doc, const QTextBlock& block, double pageHeight) {
    const int page = pageOf(doc, block, pageHeight);
    QTextBlock start = block;
    while (start.previous().isValid() && keepsWithNext(start.previous()) &&
           pageOf(doc, start.previous(), pageHeight) == page) {
        start = start.previous();
    }
    // A chain that fills its page already starts one.
    if (!start.previous().isValid() || pageOf(doc, start.previous(), pageHeight) < page) return {};
    QTextBlockFormat format = start.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(start).setBlockFormat(format);
    layOutAgain(doc);
    return start;
}

// Going forward through the document, two things move a block to the next page:
// - a paragraph broken over the foot of a page (the layout draws the last line above a
//   page with that page, out of sight, and its words would be in the page's text twice);
//   a table with such a paragraph in a cell moves whole;
// - a heading or a diagram standing last on its page, away from what follows it (the
//   section's text, the diagram's caption).
// A break changes the layout only further on, so the walk goes on from there.
void paginate(QTextDocument& doc, double pageHeight) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const bool broken = pageOfLine(doc, b, pageHeight, true) > pageOf(doc, b, pageHeight);
        if (QTextTable* table = QTextCursor(b).currentTable()) {
            // A table row broken over a page: the whole table goes to the next page, once.
            QTextTableFormat format = table->format();
            if (broken && !(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                table->setFormat(format);
                layOutAgain(doc);
                b = table->firstCursorPosition().block();
            }
            continue;
        }
        const QTextBlock next = b.next();
        const bool stranded =
            keepsWithNext(b) && next.isValid() && pageOf(doc, next, pageHeight) > pageOf(doc, b, pageHeight);
        if (!broken && !stranded) continue;
        const QTextBlock start = breakBefore(doc, b, pageHeight);
        if (start.isValid()) b = start;
    }
}

std::vector<QTextBlock> blocksOfRole(QTextDocument& doc, BlockRole role) {
    std::vector<QTextBlock> blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (roleOf(b) == role) blocks.push_back(b);
    }
    return blocks;
}

void setContentsTabs(QTextDocument& doc, double width) {
    for (const QTextBlock& b : blocksOfRole(doc, BlockRole::ContentsEntry)) {
        QTextBlockFormat format = b.blockFormat();
        format.setTabPositions({QTextOption::Tab(width, QTextOption::RightTab)});
        QTextCursor(b).setBlockFormat(format);
    }
}

// Writes each section's page number into its contents entry, after the tab. True when a
// number changed.
bool fillContents(QTextDocument& doc, double pageHeight) {
    const std::vector<QTextBlock> entries = blocksOfRole(doc, BlockRole::ContentsEntry);
    if (entries.empty()) return false;
    std::vector<QTextBlock> sections;
    for (QTextBlock b = entries.back().next(); b.isValid(); b = b.next()) {
        if (roleOf(b) == BlockRole::Section) sections.push_back(b);
    }
    bool changed = false;
    for (const QTextBlock& entry : entries) {
        const int target = entry.blockFormat().intProperty(kContentsTargetProperty);
        if (target < 0 || target >= static_cast<int>(sections.size())) continue;
        const QString number = QString::number(pageOf(doc, sections[target], pageHeight) + 1);
        const qsizetype tab = entry.text().lastIndexOf(QLatin1Char('\t'));
        if (tab < 0 || entry.text().mid(tab + 1) == number) continue;
        QTextCursor cursor(entry);
        cursor.setPosition(entry.position() + tab + 1);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(number, format);
        changed = true;
    }
    if (changed) layOutAgain(doc);
    return changed;
}

void drawFooter(QPainter& painter, const QString& title, int page, double width, double top) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.5);
    painter.setFont(font);
    painter.setPen(QPen(QColor(150, 150, 150), dots(0.5)));
    const double ruleY = top + dots(8);
    painter.drawLine(QPointF(0, ruleY), QPointF(width, ruleY));
    painter.setPen(QColor(90, 90, 90));
    const QRectF band(0, ruleY + dots(2), width, dots(14));
    painter.drawText(band, Qt::AlignLeft | Qt::AlignTop, title);
    painter.drawText(band, Qt::AlignRight | Qt::AlignTop, QString::number(page));
}

}  // namespace

int writePdf(QTextDocument& doc, const QString& title, QIODevice* out) {
    QPdfWriter writer(out);
    writer.setResolution(static_cast<int>(kLayoutDpi));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("rimbul-manualgen"));

    const double width = writer.width();
    const double pageHeight = writer.height() - dots(kFooterPoints);
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setPageSize(QSizeF(width, pageHeight));
    setContentsTabs(doc, width * 96.0 / kLayoutDpi);
    layOutAgain(doc);

    // Page breaks move sections, and the contents' numbers follow them; a few rounds settle both.
    for (int round = 0; round < 5; ++round) {
        paginate(doc, pageHeight);
        if (!fillContents(doc, pageHeight)) break;
    }

    const int pages = doc.pageCount();
    QPainter painter(&writer);
    // Diagrams are line drawings: compressed without loss rather than as photographs.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        painter.save();
        // A hair short of the next page, whose first picture may start a rounding above it.
        const QRectF clip(0, page * pageHeight, width, pageHeight - 3);
        painter.translate(0, -page * pageHeight);
        painter.setClipRect(clip);
        // Lines that only touch this page's edges are left out: hidden by the clip, their
        // words would still be in the page's text.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip.adjusted(0, 4, 0, -4);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        if (page > 0) drawFooter(painter, title, page + 1, width, pageHeight);
    }
    painter.end();
    return pages;
}

}  // namespace manualgen
