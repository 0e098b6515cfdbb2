// The teacher's words: every stage, both languages, with and without a move under the
// pointer; the first-move button quoted in the game's first step only; a highlighted
// two-point piece still worth 2.
#include <gtest/gtest.h>

#include "guidance/teacher.h"
#include "tests/guidance/teacher_board.h"

namespace teachertest {
namespace {

// One row is one call of teacherText on the board of threeEntries. Rows are brace-initialised by
// position, so a field added or moved here shifts the meaning of every row in the table.
struct Said {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::int32_t stage;
    // An index into threeEntries: 0 (3 points) and 1 (2 points) share a key, 2 (7 points) has a
    // key to itself.
    int selectedMove;  // -1: nothing under the pointer
    bool melayu;
    // May be true only with a selectedMove of 0 or more, because the test then uses it as an index
    // without checking it.
    bool highlighted;  // the designated entry's cells are highlighted
    const char* text;
};

class TeacherText : public ::testing::TestWithParam<Said> {};

// Builds the board for the row's stage, marks the designated entry's cells if asked, and compares
// the whole text, line breaks included.
TEST_P(TeacherText, SaysWhatTheStepAsks) {
    const Said c = GetParam();
    // Key at(4, 1) goes to entries 0 and 1, key at(4, 5) to entry 2. That is why pointing at 0 or
    // 1 in a kas stage must say "2 possible captures", while pointing at 2 gives the points at
    // once.
    otak::BoardState position = teacherBoard(c.stage, threeEntries(at(4, 1), at(4, 5)));
    if (c.highlighted) {
        const otak::MoveEntry& entry = otak::movesOf(position).entries[c.selectedMove];
        for (int k = 0; k < entry.cellCount; ++k) {
            // The entry holds cell numbers; otak::cells is the offset that turns one into an index
            // of the position. The reference lets the next line overwrite the code in place, so
            // teacherText sees the marked code and must still count the piece at its full worth.
            std::int32_t& code = position[otak::cells + entry.cells[k]];
            code = otak::markedCode(code);
        }
    }
    // Passed at every stage, though only OpeningFirst with nothing pointed at may quote it. The
    // other rows expect texts without it, so a caption that slips into another step fails there.
    const QString caption = c.melayu ? "Ambuyat, Main Tah Dulu" : "Ambuyat, You Move First";
    EXPECT_EQ(teacherText(position, c.selectedMove, c.melayu, caption).toStdString(), c.text);
}

// Names for the melayu column, so that it can be told from the plain true or false of highlighted
// beside it.
constexpr bool En = false;
constexpr bool Ms = true;

// In the kas stages the words depend on how many entries share the pointed entry's key: entries 0
// and 1 both give "2 possible captures", entry 2 gives "7 points". In the choice stages the
// pointed entry's own points are said even though its key is shared, 3 for entry 0 and 2 for entry
// 1. At GameOver a pointed entry changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Stages, TeacherText,
    ::testing::Values(
        Said{"OpeningFirstEn", otak::OpeningFirst, -1, En, false,
             "Capture one of the indicated columns of pieces OR click the button \n[Ambuyat, You Move First]"},
        Said{"OpeningFirstMs", otak::OpeningFirst, -1, Ms, false,
             "Makan salah satu barisan buah ATAU petik butang \n[Ambuyat, Main Tah Dulu]"},
        Said{"OpeningSecondEn", otak::OpeningSecond, -1, En, false, "Capture one of the indicated columns of pieces"},
        Said{"OpeningSecondMs", otak::OpeningSecond, -1, Ms, false, "Makan salah satu barisan buah"},
        Said{"OpeningPointedEn", otak::OpeningFirst, 2, En, false,
             "The column that you are pointing at is worth 7 points."},
        Said{"OpeningPointedMs", otak::OpeningSecond, 2, Ms, false, "Barisan yang anda tunjuk bernilai 7 kayu."},
        Said{"OpeningPointedHighlighted", otak::OpeningFirst, 2, En, true,
             "The column that you are pointing at is worth 7 points."},
        Said{"KasSelectEn", otak::KasSelectFirst, -1, En, false,
             "Drag one of the indicated pieces onto the empty column. That piece will become your \"kas\"."},
        Said{"KasSelectMs", otak::KasSelectSecond, -1, Ms, false,
             "Heret salah satu buah ke lorong yang kosong. Buah itu akan digunakan sebagai \"kas\"."},
        Said{"KasSelectOneCaptureEn", otak::KasSelectFirst, 2, En, false,
             "Drag your kas to the indicated position. You will capture 7 points."},
        Said{"KasSelectOneCaptureMs", otak::KasSelectSecond, 2, Ms, true,
             "Heret kas anda ke tempat yang ditunjukan. Anda akan dapat 7 kayu."},
        Said{"KasSelectTwoCapturesEn", otak::KasSelectSecond, 0, En, false,
             "Drag your kas to the indicated position. You can then select one of 2 possible captures."},
        Said{"KasSelectTwoCapturesMs", otak::KasSelectFirst, 0, Ms, false,
             "Heret kas anda ke tempat yang ditunjukan. Anda boleh pilih satu daripada 2 cara makan."},
        Said{"ChoiceFirstEn", otak::KasSelectChoiceFirst, -1, En, false, "Select your capture."},
        Said{"ChoiceMoveMs", otak::KasMoveChoice, -1, Ms, false, "Pilih yang mana satu mau makan."},
        Said{"ChoiceSecondPointedEn", otak::KasSelectChoiceSecond, 0, En, false, "Your choice is worth 3 points."},
        Said{"ChoiceHighlightedTwoPointEn", otak::KasSelectChoiceFirst, 1, En, true, "Your choice is worth 2 points."},
        Said{"ChoiceHighlightedTwoPointMs", otak::KasMoveChoice, 1, Ms, true, "Pilihan anda bernilai 2 kayu."},
        Said{"KasMoveEn", otak::KasMove, -1, En, false, "Drag your kas to any indicated position."},
        Said{"KasMoveMs", otak::KasMove, -1, Ms, false, "Heret kas ke tempat yang ditunjuk."},
        Said{"KasMoveOneCaptureEn", otak::KasMove, 2, En, false, "Drop your kas to capture pieces worth 7 points."},
        Said{"KasMoveOneCaptureMs", otak::KasMove, 2, Ms, false, "Letakkan kas untuk makan buah sebanyak 7 kayu."},
        Said{"KasMoveTwoCapturesEn", otak::KasMove, 0, En, false,
             "Drop your kas. You can then select one of 2 possible captures."},
        Said{"KasMoveTwoCapturesMs", otak::KasMove, 1, Ms, false,
             "Letakkan kas. Anda boleh pilih satu daripada 2 cara makan."},
        Said{"GameOverEn", otak::GameOver, -1, En, false, "Game over."},
        Said{"GameOverPointedEn", otak::GameOver, 2, En, false, "Game over."},
        Said{"ScoredMs", otak::Scored, -1, Ms, false, "Permainan tamat."}),
    [](const ::testing::TestParamInfo<Said>& info) { return std::string(info.param.name); });

// Every count of points the teacher says, at 1 and at 2: English says "1 point" and "2 points",
// Malay "1 kayu" and "2 kayu" alike.
struct Counted {
    const char* name;
    std::int32_t stage;
    // at(3, 1) lies in a row of one-point pieces and at(2, 1) in the row of two-point pieces, so
    // the cell alone decides the number expected in the text.
    int cell;  // the one cell the pointed entry captures: a one-point piece, or a two-point one
    bool melayu;
    const char* text;
};

class TeacherCounts : public ::testing::TestWithParam<Counted> {};

// A table of its own, because no entry of threeEntries is worth 1 point and the singular would go
// untested there.
TEST_P(TeacherCounts, SaysOnePointAndTwoPoints) {
    const Counted c = GetParam();
    // The list has a single entry, so its key is never shared and the kas stages name the points
    // instead of a number of captures. Index 0 below is that entry.
    const otak::BoardState position = teacherBoard(c.stage, {{at(4, 1), {c.cell}}});
    EXPECT_EQ(teacherText(position, 0, c.melayu, "").toStdString(), c.text);
}

// No row uses OpeningFirst, so the empty caption the test passes is never quoted.
INSTANTIATE_TEST_SUITE_P(
    Points, TeacherCounts,
    ::testing::Values(
        Counted{"OpeningOneEn", otak::OpeningSecond, at(3, 1), En,
                "The column that you are pointing at is worth 1 point."},
        Counted{"OpeningTwoEn", otak::OpeningSecond, at(2, 1), En,
                "The column that you are pointing at is worth 2 points."},
        Counted{"OpeningOneMs", otak::OpeningSecond, at(3, 1), Ms, "Barisan yang anda tunjuk bernilai 1 kayu."},
        Counted{"KasSelectionOneEn", otak::KasSelectFirst, at(3, 1), En,
                "Drag your kas to the indicated position. You will capture 1 point."},
        Counted{"KasSelectionTwoEn", otak::KasSelectFirst, at(2, 1), En,
                "Drag your kas to the indicated position. You will capture 2 points."},
        Counted{"KasSelectionOneMs", otak::KasSelectSecond, at(3, 1), Ms,
                "Heret kas anda ke tempat yang ditunjukan. Anda akan dapat 1 kayu."},
        Counted{"ChoiceOneEn", otak::KasMoveChoice, at(3, 1), En, "Your choice is worth 1 point."},
        Counted{"ChoiceTwoEn", otak::KasMoveChoice, at(2, 1), En, "Your choice is worth 2 points."},
        Counted{"ChoiceTwoMs", otak::KasSelectChoiceFirst, at(2, 1), Ms, "Pilihan anda bernilai 2 kayu."},
        Counted{"KasMoveOneEn", otak::KasMove, at(3, 1), En, "Drop your kas to capture pieces worth 1 point."},
        Counted{"KasMoveTwoEn", otak::KasMove, at(2, 1), En, "Drop your kas to capture pieces worth 2 points."},
        Counted{"KasMoveOneMs", otak::KasMove, at(3, 1), Ms, "Letakkan kas untuk makan buah sebanyak 1 kayu."}),
    [](const ::testing::TestParamInfo<Counted>& info) { return std::string(info.param.name); });

// With entryCount 0 there is no entry to read, so the words must come from the stage alone.
TEST(TeacherTextWithNoMoves, IsComposedAllTheSame) {
    const otak::BoardState position = teacherBoard(otak::KasMove, {});
    EXPECT_EQ(teacherText(position, -1, false, "").toStdString(), "Drag your kas to any indicated position.");
    // A gesture cannot designate an entry of an empty list; it is taken as no gesture.
    EXPECT_EQ(teacherText(position, 0, true, "").toStdString(), "Heret kas ke tempat yang ditunjuk.");
}

// A plain TEST takes nothing from the fixture class of the same name. The parameterised suite is
// registered with its prefix, as Stages/TeacherText, so the two do not clash.
TEST(TeacherText, TheButtonIsQuotedAsItReadsNow) {
    const otak::BoardState position = teacherBoard(otak::OpeningFirst, threeEntries(at(4, 1), at(4, 5)));
    // A different name from the table's "Ambuyat" shows that the quoted words come from the
    // argument.
    EXPECT_EQ(teacherText(position, -1, false, "Cincaluk, You Move First").toStdString(),
              "Capture one of the indicated columns of pieces OR click the button \n[Cincaluk, You Move First]");
}

// Two people at one board are named; a player on the keys is given them, for the stages
// where a piece is carried and for those where one is chosen.
TEST(TeacherText, NamesThePlayerAndGivesTheKeys) {
    const otak::BoardState kasMove = teacherBoard(otak::KasMove, threeEntries(at(4, 1), at(4, 5)));
    // The name goes in front with a colon and a space; with the keys flag false no hint follows.
    EXPECT_EQ(teacherText(kasMove, -1, false, "", Addressee{"Top player", false}).toStdString(),
              "Top player: Drag your kas to any indicated position.");
    // An empty name leaves out the colon too, and the hint stands on a line of its own after the
    // step's words.
    EXPECT_EQ(teacherText(kasMove, -1, false, "", Addressee{"", true}).toStdString(),
              "Drag your kas to any indicated position.\n(Arrow keys move, Return takes up and puts down, Escape "
              "puts back.)");
    // Name and hint together. The name is passed in already worded in Malay, while the hint
    // follows the melayu flag.
    EXPECT_EQ(teacherText(kasMove, -1, true, "", Addressee{"Pemain bawah", true}).toStdString(),
              "Pemain bawah: Heret kas ke tempat yang ditunjuk.\n(Anak panah menggerak, Return mengangkat dan "
              "melepaskan, Escape membatalkan.)");
    // Nothing is carried while choosing, so the hint here has Return choosing and does not mention
    // Escape.
    const otak::BoardState choice = teacherBoard(otak::KasMoveChoice, threeEntries(at(4, 1), at(4, 5)));
    EXPECT_EQ(teacherText(choice, -1, false, "", Addressee{"", true}).toStdString(),
              "Select your capture.\n(Arrow keys move, Return chooses.)");
    // The keys flag is set, yet no hint may appear once the game is finished, as there is nothing
    // left to move.
    const otak::BoardState over = teacherBoard(otak::Scored, {});
    EXPECT_EQ(teacherText(over, -1, false, "", Addressee{"", true}).toStdString(), "Game over.");
    EXPECT_EQ(teacherText(kasMove, -1, false, "", Addressee{}).toStdString(),
              teacherText(kasMove, -1, false, "").toStdString())
        << "one player on the mouse: the words as ever";
}

// Counts straight from the board's codes: entry 0 is 1+1+1 = 3, entry 1 is a single 2, entry 2 is
// 2+2+1+1+1 = 7.
TEST(EntryPoints, TwoForEachTwoPointPieceHighlightedOrNot) {
    otak::BoardState position = teacherBoard(otak::KasMove, threeEntries(at(4, 1), at(4, 5)));
    EXPECT_EQ(entryPoints(position, 0), 3);
    EXPECT_EQ(entryPoints(position, 1), 2);
    EXPECT_EQ(entryPoints(position, 2), 7);
    // Marks one two-point and one one-point piece of entry 2 and leaves its other three cells as
    // they were, so the sum has to come to 7 over a mixture of marked and unmarked codes.
    for (int cell : {at(2, 4), at(3, 4)}) position[otak::cells + cell] = otak::markedCode(position[otak::cells + cell]);
    EXPECT_EQ(entryPoints(position, 2), 7);
}

}  // namespace
}  // namespace teachertest
