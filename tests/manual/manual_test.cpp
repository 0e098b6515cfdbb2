// The two manuals beside the game, as a reader's PDF tools see them: A4 pages titled as the
// text says, every heading of the text in its order, contents whose page numbers lead to the
// sections, and every diagram of the text on the pages, drawn sharp enough to print.
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "tests/manual/pdf_tools.h"

namespace {

using namespace manualtest;

struct ManualCase {
    const char* pdf;     // beside the game
    const char* source;  // in the repository's manual folder
    const char* title;
};

const ManualCase kManuals[] = {
    {"HowToPlay2.pdf", "HowToPlay2.md", "How to play The Traditional Game of Rimbul"},
    {"CaraBermain.pdf", "CaraBermain.md", "Cara Bermain Permainan Asli Rimbul"},
};

QString pdfPath(const ManualCase& m) { return QStringLiteral(MANUAL_OUTPUT_DIR "/") + m.pdf; }
QString sourceText(const ManualCase& m) { return readText(QStringLiteral(MANUAL_SOURCE_DIR "/") + m.source); }

// The "## " and "### " headings of a manual's text, in order.
QStringList headingsOf(const QString& markdown, const QString& prefix) {
    QStringList headings;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix)) headings << line.mid(prefix.size()).trimmed();
    }
    return headings;
}

QStringList diagramsOf(const QString& markdown) {
    QStringList names;
    static const QRegularExpression reference(QStringLiteral("\\]\\(diagram:([^)]*)\\)"));
    for (auto it = reference.globalMatch(markdown); it.hasNext();) names << it.next().captured(1);
    return names;
}

class Manual : public ::testing::TestWithParam<ManualCase> {};

TEST_P(Manual, IsAnA4PdfBesideTheGameTitledAsItsText) {
    const ManualCase& m = GetParam();
    ASSERT_TRUE(QFileInfo::exists(pdfPath(m))) << qPrintable(pdfPath(m));
    EXPECT_EQ(pdfInfo(pdfPath(m), QStringLiteral("Title")), QString::fromUtf8(m.title));
    EXPECT_TRUE(pdfInfo(pdfPath(m), QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    EXPECT_GE(pdfInfo(pdfPath(m), QStringLiteral("Pages")).toInt(), 10);
    EXPECT_TRUE(sourceText(m).startsWith(QStringLiteral("# ") + QString::fromUtf8(m.title) + QLatin1Char('\n')));
}

TEST_P(Manual, ShowsEveryHeadingOfItsTextInOrder) {
    const ManualCase& m = GetParam();
    // pdftotext ends every page with a form feed: the title page, then the manual proper.
    const QStringList pages = pdfText(pdfPath(m)).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    const QString titlePage = flattened(pages.front());
    const QString body = flattened(pages.mid(1).join(QLatin1Char(' ')));
    EXPECT_TRUE(titlePage.startsWith(QString::fromUtf8(m.title)));

    QStringList headings;
    for (const QString& line : sourceText(m).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("## ")) || line.startsWith(QStringLiteral("### "))) {
            headings << line.mid(line.indexOf(QLatin1Char(' ')) + 1).trimmed();
        }
    }
    ASSERT_GE(headings.size(), 15);
    EXPECT_TRUE(titlePage.contains(headings.takeFirst())) << "the contents' heading";
    qsizetype from = 0;
    for (const QString& heading : headings) {
        const qsizetype at = body.indexOf(heading, from);
        ASSERT_GE(at, 0) << "heading " << qPrintable(heading) << " missing or out of order";
        from = at + heading.size();
    }
}

TEST_P(Manual, ContentsLeadToThePagesOfTheSections) {
    const ManualCase& m = GetParam();
    QStringList sections = headingsOf(sourceText(m), QStringLiteral("## "));
    sections.removeFirst();  // the contents' own heading
    const QStringList contents = pdfText(pdfPath(m), 1, true).split(QLatin1Char('\n'));
    const int pages = pdfInfo(pdfPath(m), QStringLiteral("Pages")).toInt();
    for (const QString& section : sections) {
        int page = 0;
        static const QRegularExpression entry(QStringLiteral("^\\s*(.*\\S)\\s+(\\d+)\\s*$"));
        for (const QString& line : contents) {
            const QRegularExpressionMatch match = entry.match(line);
            if (match.hasMatch() && match.captured(1) == section) page = match.captured(2).toInt();
        }
        ASSERT_GT(page, 1) << "no contents entry for " << qPrintable(section);
        ASSERT_LE(page, pages);
        bool found = false;
        for (const QString& line : pdfText(pdfPath(m), page).split(QLatin1Char('\n')))
            found |= line.trimmed() == section;
        EXPECT_TRUE(found) << qPrintable(section) << " is not on page " << page;
    }
}

// A line at the foot of a page must not be in the text of the next page as well: hidden by
// clipping, its words would still be found, copied and read aloud there.
TEST_P(Manual, PrintsEachLineOnOnePageOnly) {
    const ManualCase& m = GetParam();
    const QStringList pages = pdfText(pdfPath(m)).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 10);
    for (qsizetype k = 0; k + 1 < pages.size(); ++k) {
        const QStringList next = pages[k + 1].split(QLatin1Char('\n'));
        for (const QString& line : pages[k].split(QLatin1Char('\n'))) {
            const QString text = line.trimmed();
            if (text.size() < 25 || text == QString::fromUtf8(m.title)) continue;  // the footer repeats the title
            EXPECT_FALSE(next.contains(line)) << "page " << k + 1 << " and " << k + 2 << ": " << qPrintable(text);
        }
    }
}

TEST_P(Manual, ShowsEveryDiagramOfItsTextSharpEnoughToPrint) {
    const ManualCase& m = GetParam();
    const QStringList diagrams = diagramsOf(sourceText(m));
    const QList<PdfImage> images = pdfImages(pdfPath(m));
    ASSERT_EQ(images.size(), diagrams.size());
    QList<int> pages;
    for (const PdfImage& image : images) {
        // Drawn three times the size of the game's board (529 pixels).
        EXPECT_GE(image.width, 1500);
        EXPECT_GE(image.height, 1500);
        if (!pages.contains(image.page)) pages << image.page;
    }
    EXPECT_GE(pages.size(), 8) << "the diagrams should be spread over the manual";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Manual, ::testing::ValuesIn(kManuals),
                         [](const ::testing::TestParamInfo<ManualCase>& info) {
                             return std::string(info.param.source).substr(0, std::string(info.param.source).find('.'));
                         });

TEST(Manuals, ShowTheSameDiagramsInTheSameOrderInBothLanguages) {
    const QStringList english = diagramsOf(sourceText(kManuals[0]));
    const QStringList malay = diagramsOf(sourceText(kManuals[1]));
    EXPECT_GE(english.size(), 10);
    EXPECT_EQ(english, malay);
}

TEST(Manuals, EachReadsInItsOwnLanguage) {
    const QString english = pdfText(pdfPath(kManuals[0]));
    const QString malay = pdfText(pdfPath(kManuals[1]));
    // The window's captions of each language, as the manual of that language names them.
    for (const char* caption : {"New Game", "Against Cincaluk", "Sliding Play", "Jumping Play", "Original Rimbul",
                                "Undo", "Play Again", "Guided Play", "Board and Pieces", "How To Play"}) {
        EXPECT_TRUE(english.contains(QString::fromUtf8(caption))) << caption;
        EXPECT_FALSE(malay.contains(QString::fromUtf8(caption))) << caption;
    }
    for (const char* caption : {"Main Baru", "Lawan Cincaluk", "Main Sorong", "Main Lompat", "Rimbul Asli", "Sintak",
                                "Main Lagi", "Tunjuk Ajar Semasa Main", "Papan dan Buah", "Cara Main"}) {
        EXPECT_TRUE(malay.contains(QString::fromUtf8(caption))) << caption;
    }
}

}  // namespace
