// The credits window's two memos: eleven sections in the fixed order, each a heading in
// square brackets and its entries, line for line the same in Malay and English.
#include <QApplication>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "guidance/penyumbang.h"

namespace {

struct Section {
    QString heading;
    QStringList entries;
};

// The memo's text cut into sections at the empty lines, which must come one between each
// two sections and nowhere else.
std::vector<Section> sectionsOf(const QString& text) {
    std::vector<Section> sections;
    for (const QString& block : text.split("\n\n")) {
        QStringList lines = block.split('\n');
        EXPECT_FALSE(lines.contains("")) << "an empty line inside a section: " << block.toStdString();
        sections.push_back({lines.takeFirst(), lines});
    }
    return sections;
}

// The headings both memos must have; an empty one is ours to choose (sections 1, 7, 8).
const char* const kMalayHeadings[] = {"",
                                      "[Benih fikiran]",
                                      "[Penjadual]",
                                      "[\"Cara Bermain Permainan Asli Rimbul\"]",
                                      "[Guru rimbul]",
                                      "[Buku rujukan]",
                                      "",
                                      "",
                                      "[Pemain sukarela]",
                                      "[Pemain undangan]",
                                      "[Reka bentuk asal]"};
const char* const kEnglishHeadings[] = {"",
                                        "[Conception]",
                                        "[Programmer]",
                                        "[\"How to play The Traditional Game of Rimbul\"]",
                                        "[Rimbul master]",
                                        "[Reference book]",
                                        "",
                                        "",
                                        "[Volunteer]",
                                        "[Guest players]",
                                        "[Original themes]"};

TEST(Credits, ElevenSectionsInTheSameOrderLineForLineInBothMemos) {
    TPenyumbangForm credits;
    const std::vector<Section> malay = sectionsOf(credits.Credit->toPlainText());
    const std::vector<Section> english = sectionsOf(credits.CreditEnglish->toPlainText());
    ASSERT_EQ(malay.size(), 11u);
    ASSERT_EQ(english.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE("section " + std::to_string(i + 1));
        for (const Section* s : {&malay[i], &english[i]}) {
            EXPECT_TRUE(s->heading.startsWith('[') && s->heading.endsWith(']')) << s->heading.toStdString();
            EXPECT_FALSE(s->entries.isEmpty());
            for (const QString& entry : s->entries) EXPECT_FALSE(entry.startsWith('[')) << entry.toStdString();
        }
        if (*kMalayHeadings[i]) {
            EXPECT_EQ(malay[i].heading, kMalayHeadings[i]);
        }
        if (*kEnglishHeadings[i]) {
            EXPECT_EQ(english[i].heading, kEnglishHeadings[i]);
        }
        EXPECT_EQ(malay[i].entries.size(), english[i].entries.size()) << "line for line";
    }
    // The program's own players: the computer's four personas.
    EXPECT_EQ(malay[8].entries, QStringList{"Cakoi"});
    EXPECT_EQ(english[8].entries, QStringList{"Cakoi"});
    const QStringList guests{"Ambuyat", "Belacan", "Cincaluk"};
    EXPECT_EQ(malay[9].entries, guests);
    EXPECT_EQ(english[9].entries, guests);
    // The memos end with the last entry: no empty line after the last section.
    EXPECT_FALSE(credits.Credit->toPlainText().endsWith('\n'));
    EXPECT_FALSE(credits.CreditEnglish->toPlainText().endsWith('\n'));
}

}  // namespace
