// The catalogue of starting patterns and the loader.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/boards.h"
#include "tests/support/random_play.h"

namespace {

using namespace otak;

// Entry i is compared with patternTable[i].name, so the order here is the order of the table. The
// array has a fixed size: one name too many does not compile, and a missing one leaves a null
// pointer that fails the comparison.
const char* const kExpectedNames[kPatternCount] = {
    "Awan Mengandung Hujan",
    "Ajong Dengan Sauhnya",
    "Awan Berturus",
    "Awan Tunjung",
    "Bunga Sepapan",
    "Bunga Bercucuk",
    "Bangkawat Kudung",
    "Bangkawat atau Awan Menurus",
    "Ikan Bernang",
    "Kina Putar",
    "Kalajangking 1",
    "Kalajangking 2",
    "Kalabutan",
    "Kalabutan Berdarah Hitam",
    "Kedudukan Dian",
    "Mahligai Bergantung Bertali",
    "Peria Bulat",
    "Peria Buruk Hatinya",
    "Paita",
    "Peria Buruk Sepanggal",
    "Paha Ayam",
    "Patah-Patah",
    "Peria Sejambangan",
    "Si Pugut Menunggu Beringin Buruk Hatinya",
    "Sisir Sepapan",
    "Sarimbangun",
    "Saputangan Jatuh Ke Laut",
    "Selidan Putar",
    "Tikus Naik Ke Durong",
    "Talapok Sepapan",
    "Talapok Berantai",
    "Tekuyong Naik Rimbul",
    "Pagar Batu",
    "Bintang Terhambur",
    "Bunga Kembang Berhujan",
    "Lungun Sipugut",
    "Galap",
    "Lubang Lasung-Lasung",
    "Tudung Dulang Bahanyam",
    "Mayang Piasau",
};

TEST(PatternsTest, CatalogueHoldsFortyNamedSymmetricLayoutsInOrder) {
    for (int i = 0; i < kPatternCount; ++i) {
        SCOPED_TRACE(i + 1);
        const Pattern& p = patternTable[i];
        EXPECT_STREQ(p.name, kExpectedNames[i]);
        const std::string layout = p.layout;
        // An assertion, not an expectation, because the lines below index up to 120 and must not
        // run on a shorter string.
        ASSERT_EQ(layout.size(), 121u);
        // Index 60 is 5 * 11 + 5, the sixth cell of the sixth row in an 11 by 11 layout read row
        // by row.
        EXPECT_EQ(layout[60], '-');
        int twos = 0, ones = 0;
        for (int k = 0; k < 121; ++k) {
            // Turning the board by 180 degrees sends index k to 120 - k: the first corner, 0,
            // pairs with the last, 120, and the centre, 60, with itself.
            EXPECT_EQ(layout[k], layout[120 - k]) << "not point-symmetric at " << k;
            twos += layout[k] == 'P' || layout[k] == 'X';
            ones += layout[k] == 'H' || layout[k] == 'O';
        }
        // The last two patterns, indices 38 and 39, trade four twos for four ones. Their 56 + 64
        // pieces still fill the 120 cells around the centre.
        const bool small = i >= 38;
        EXPECT_EQ(twos, small ? 56 : 60);
        EXPECT_EQ(ones, small ? 64 : 60);
        // Index 34 alone is spelled with X and O; searching for the other pair of letters shows
        // that no layout mixes the two spellings.
        const bool xo = i == 34;
        EXPECT_EQ(layout.find_first_of(xo ? "PH" : "XO"), std::string::npos);
    }
    // The table has one more element after the last pattern, a terminator with a null name.
    EXPECT_EQ(patternTable[kPatternCount].name, nullptr);
}

TEST(PatternsTest, LoadingSetsUpAFreshGameOnEveryPattern) {
    for (int i = 0; i < kPatternCount; ++i) {
        SCOPED_TRACE(i + 1);
        BoardState position;
        BoardState& p = loadPattern(position, patternTable[i]);
        EXPECT_EQ(&p, &position);
        EXPECT_EQ(p.rules, Rules{});
        EXPECT_EQ(p[sideToMove], 1);
        EXPECT_EQ(p[stage], OpeningFirst);
        EXPECT_EQ(p[kasColumn + 0], -1);
        EXPECT_EQ(p[kasColumn + 1], -1);
        EXPECT_EQ(p[captured + 0], 0);
        EXPECT_EQ(p[captured + 1], 0);
        // Twos count double: 2 * 60 + 60 = 180, and 2 * 56 + 64 = 176 for the last two patterns.
        EXPECT_EQ(p[pointsLeft], i >= 38 ? 176 : 180);
        int blocked = 0, twos = 0, ones = 0;
        for (int c = 0; c < kCellCount; ++c) {
            blocked += p[cells + c] == Blocked;
            twos += p[cells + c] == TwoPoint;
            ones += p[cells + c] == OnePoint;
        }
        EXPECT_EQ(blocked, 88);  // 87 outside the playable board, and the centre
        EXPECT_EQ(p[cells + kCentreCell], Blocked);
        EXPECT_EQ(twos, i >= 38 ? 56 : 60);  // pattern 35's X and O load like P and H
        EXPECT_EQ(ones, i >= 38 ? 64 : 60);
        const MoveList& list = movesOf(p);
        // Stops here on a wrong count, since the loop reads eleven entries.
        ASSERT_EQ(list.entryCount, 11);
        for (int j = 0; j < 11; ++j) {
            EXPECT_EQ(list.entries[j].key, j + 1);
            EXPECT_EQ(list.entries[j].ordinal, j);
            // Side 1 moves first after loading, and its opening captures start at row 7, just
            // below the centre row. The key is the column.
            EXPECT_EQ(list.entries[j].cells[0], cellAt(7, j + 1));
        }
    }
}

TEST(PatternsTest, LoadingOverwritesAWholeUsedPositionAndTakesTheRules) {
    // A position deep in a game, its kases on the board and a list of kas moves, loads the
    // same fresh game as an empty one: nothing of the old game (a kas cell, a capture, a
    // kas column, the rules, the list) is carried over.
    const Rules rules{1, 1};
    BoardState fresh;
    loadPattern(fresh, patternTable[5], rules);
    EXPECT_EQ(fresh.rules, rules);

    std::mt19937 random(12);
    BoardState used = testboard::randomPosition(random, 30);
    ASSERT_NE(used[kasCell + 0], -1) << "the game should have reached its kas moves";
    // Set to differ from the rules being loaded, so that rules left over from the old game would
    // show in the comparison.
    used.rules = Rules{0, 0};
    loadPattern(used, patternTable[5], rules);
    EXPECT_EQ(used, fresh);
}

TEST(PatternsTest, LayoutCharactersMapToCellCodes) {
    // Spaces are empty cells worth nothing; B and R write a kas code only; characters
    // beyond the 121st are never read.
    std::string layout(121, 'H');
    layout[0] = ' ';
    layout[1] = 'B';
    layout[2] = 'R';
    layout[3] = 'X';
    layout[60] = '-';
    // The text is complete before c_str() is taken below, because growing a string may move its
    // buffer.
    layout += "PPPP";
    const Pattern pattern{"test", layout.c_str()};
    BoardState p;
    loadPattern(p, pattern);
    EXPECT_EQ(p[cells + cellAt(1, 1)], Empty);
    EXPECT_EQ(p[cells + cellAt(1, 2)], KasSide1);
    EXPECT_EQ(p[cells + cellAt(1, 3)], KasSide0);
    EXPECT_EQ(p[cells + cellAt(1, 4)], TwoPoint);
    EXPECT_EQ(p[cells + cellAt(11, 11)], OnePoint);
    // X gives 2 and each remaining H gives 1. Five of the 121 characters were overwritten (0 to 3
    // and 60), so the total is 2 + 116 = 118; a P read past the end would raise it.
    EXPECT_EQ(p[pointsLeft], 2 + (121 - 5));
    EXPECT_EQ(p[kasColumn + 0], -1);
}

// One character short of a full board. The loader ends the process, so EXPECT_EXIT runs it in a
// child process and checks the exit code and the text on stderr.
TEST(PatternsTest, ShortLayoutStopsTheProgram) {
    const std::string layout(120, 'H');
    const Pattern pattern{"short", layout.c_str()};
    BoardState p;
    EXPECT_EXIT(loadPattern(p, pattern), ::testing::ExitedWithCode(3), "I am dead! Malformed corak");
}

}  // namespace
