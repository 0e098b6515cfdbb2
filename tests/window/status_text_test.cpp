// The status line's words, one table over the stages and the events of a game in both
// languages: the player's prompt at each stage and with a piece in the hand, the computer
// thinking and moving, both sides played by hand, the demo, and every kind of result with
// and without a forfeit; and the tool tip that says whose number is whose in the score.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "window/statustext.h"

namespace {

using statusline::Hand;
using statusline::Moment;

// Checks the wording of the status line without a window: small builders put together a moment of
// the game, and one parameterised test turns it into a sentence in both languages and compares it
// whole with the table. The builders nest, each taking a moment by value and returning a changed
// one, so a table row can be written as a single expression. This one is the innermost and sets
// only the stage, the side to move and the opponent; what it leaves alone keeps the defaults of
// Moment. Side 0 is the computer or the top side, side 1 the player or the bottom side.
Moment at(std::int32_t stage, int side, const char* opponent = "Ambuyat") {
    Moment m;
    m.stage = stage;
    m.sideToMove = side;
    m.opponent = opponent;
    return m;
}

// The moment arrives as a copy, so the change touches neither the caller's value nor another row.
// It runs after at() or ended() has filled the moment in and can therefore override what they set.
Moment with(Moment m, const std::function<void(Moment&)>& change) {
    change(m);
    return m;
}

// A game that came out with these points, the forfeit given as (side, points, points left).
Moment ended(int computer, int human, int forfeitSide = -1, int forfeited = 0, int left = 0,
             std::int32_t stage = otak::Scored) {
    // After a forfeit the side to move is the one that could not move; without one, side 0 is put
    // in as a plain filler.
    Moment m = at(stage, forfeitSide == -1 ? 0 : forfeitSide);
    // The points are the final ones, with forfeited points already moved. In ended(125, 0, 1, 30,
    // 40) the player's 30 are part of the computer's 125, and the player stands at 0.
    m.result.points[0] = computer;
    m.result.points[1] = human;
    // Worked out from the points, so a row cannot name a winner its figures contradict: 82 against
    // 95 gives 1, 95 against 82 gives 0, and 60 against 60 gives -1 for a draw.
    m.result.winner = computer > human ? 0 : computer < human ? 1 : -1;
    // -1 means that nobody forfeited, and the sentence then goes straight from the result to what
    // comes next.
    m.result.forfeitSide = forfeitSide;
    m.result.forfeited = forfeited;
    // Points still on the board, not points that change hands: with 30 forfeited and 40 left, the
    // sentence says that the player could not move with 40 left and that 30 went to Ambuyat.
    m.result.pointsLeft = left;
    return m;
}

// Belongs outermost, because it replaces the opponent's name given to at(): in a demo the name is
// that of the one player moving both sides.
Moment inDemo(Moment m) {
    m.demo = true;
    m.opponent = "Belacan";
    return m;
}

// One row of the table: a moment and the full sentence expected for it in each language. The texts
// are plain pointers, so they must be string literals or something else that outlives the tests.
struct StatusCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits only, as GoogleTest demands.
    const char* name;
    Moment moment;
    const char* english;
    const char* malay;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. It has to
// stay in the namespace of StatusCase; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class StatusText : public ::testing::TestWithParam<StatusCase> {};

// The flag passed to sentence() chooses the language, false for English and true for Malay. Both
// are expectations, not assertions, so a wrong English sentence does not hide a wrong Malay one.
TEST_P(StatusText, SaysWhatToDoOrWhatHappenedInBothLanguages) {
    const StatusCase& c = GetParam();
    EXPECT_EQ(statusline::sentence(c.moment, false).toStdString(), c.english);
    EXPECT_EQ(statusline::sentence(c.moment, true).toStdString(), c.malay);
}

// A new row here is a new test, with nothing else to register. The sentences are compared to the
// last full stop, so a change of wording has to be made in both columns of every row that shares
// the phrase; the opening prompt, for one, is also the first half of the row where the computer's
// opening is told after it. The rows also fix which state wins when several are set at once.
const StatusCase kCases[] = {
    // The player's turn, stage by stage.
    {"OpeningFirst", at(otak::OpeningFirst, 1), "Your turn: click a column in your half of the board to capture it.",
     "Giliran anda: klik satu lorong di separuh papan anda untuk memakannya."},
    {"OpeningSecond", at(otak::OpeningSecond, 1), "Your turn: click a column in your half of the board to capture it.",
     "Giliran anda: klik satu lorong di separuh papan anda untuk memakannya."},
    {"KasSelectionSliding", at(otak::KasSelectFirst, 1),
     "Your turn: drag one of your pieces sideways into your empty column; it becomes your kas.",
     "Giliran anda: heret satu buah anda ke tepi masuk lorong kosong anda; buah atu jadi kas anda."},
    {"KasSelectionJumping", with(at(otak::KasSelectSecond, 1), [](Moment& m) { m.kasJump = 1; }),
     "Your turn: drag one of your pieces two columns sideways into your empty column; it becomes your kas.",
     "Giliran anda: heret satu buah anda dua lorong ke tepi masuk lorong kosong anda; buah atu jadi kas anda."},
    {"KasMove", at(otak::KasMove, 1), "Your turn: drag your kas along its row or column to a point where it captures.",
     "Giliran anda: heret kas anda sepanjang baris atau lorongnya ke tempat yang dapat makan."},
    {"ChoiceOfTwo", with(at(otak::KasMoveChoice, 1), [](Moment& m) { m.choices = 2; }),
     "Your turn: two captures are possible and light up in turn; click the one you want.",
     "Giliran anda: ada dua pilihan makan yang menyala bergilir; klik yang anda mahu."},
    {"ChoiceOfThreeAtAKasSelection", with(at(otak::KasSelectChoiceFirst, 1), [](Moment& m) { m.choices = 3; }),
     "Your turn: three captures are possible and light up in turn; click the one you want.",
     "Giliran anda: ada tiga pilihan makan yang menyala bergilir; klik yang anda mahu."},

    // A piece in the player's hand.
    {"KasSelectionHolding", with(at(otak::KasSelectFirst, 1), [](Moment& m) { m.hand = Hand::Holding; }),
     "Move the piece sideways into your empty column, in its own row.",
     "Bawa buah atu ke tepi masuk lorong kosong anda, di baris yang sama."},
    {"KasSelectionOverALanding", with(at(otak::KasSelectSecond, 1), [](Moment& m) { m.hand = Hand::OverLanding; }),
     "Let go here to capture the lit pieces.", "Lepaskan di sini untuk makan buah yang menyala."},
    {"KasMoveHolding", with(at(otak::KasMove, 1), [](Moment& m) { m.hand = Hand::Holding; }),
     "Carry your kas along its row or column to where pieces light up.",
     "Bawa kas anda sepanjang baris atau lorongnya ke tempat buah menyala."},
    {"KasMoveOverALanding", with(at(otak::KasMove, 1), [](Moment& m) { m.hand = Hand::OverLanding; }),
     "Let go here to capture the lit pieces.", "Lepaskan di sini untuk makan buah yang menyala."},

    // The computer's turn.
    {"ComputerThinking", with(at(otak::KasMove, 0, "Cincaluk"), [](Moment& m) { m.thinking = true; }),
     "Cincaluk is thinking...", "Cincaluk sedang berfikir..."},
    {"ComputerMoving", with(at(otak::OpeningSecond, 0, "Cakoi"), [](Moment& m) { m.animating = true; }),
     "Cakoi is moving.", "Cakoi sedang bergerak."},
    {"ComputerMovingAtItsChoice", with(at(otak::KasMoveChoice, 0), [](Moment& m) { m.animating = true; }),
     "Ambuyat is moving.", "Ambuyat sedang bergerak."},
    {"ComputerToMove", at(otak::KasSelectSecond, 0, "Belacan"), "Belacan's turn.", "Giliran Belacan."},
    {"AThinkingComputerIgnoresTheHand",
     with(at(otak::KasMove, 0),
          [](Moment& m) {
              // Both states are set on purpose: the thinking decides the sentence, and the piece
              // in the hand must leave no trace in it.
              m.thinking = true;
              m.hand = Hand::Holding;
          }),
     "Ambuyat is thinking...", "Ambuyat sedang berfikir..."},

    // Both sides by hand (author mode).
    {"ByHandTheTopSide", with(at(otak::OpeningSecond, 0), [](Moment& m) { m.byHand = true; }),
     "Your turn, for the top side: click a column in your half of the board to capture it.",
     "Giliran anda, untuk sebelah atas: klik satu lorong di separuh papan anda untuk memakannya."},
    {"ByHandTheBottomSide", with(at(otak::KasMove, 1), [](Moment& m) { m.byHand = true; }),
     "Your turn, for the bottom side: drag your kas along its row or column to a point where it captures.",
     "Giliran anda, untuk sebelah bawah: heret kas anda sepanjang baris atau lorongnya ke tempat yang dapat makan."},

    // The keys, when the player used them last.
    {"KeysInTheOpening", with(at(otak::OpeningFirst, 1), [](Moment& m) { m.keys = true; }),
     "Your turn: go to a column in your half of the board with the arrow keys and press Return.",
     "Giliran anda: pergi ke satu lorong di separuh papan anda dengan kekunci anak panah dan tekan Return."},
    {"KeysCarryingTheKas",
     with(at(otak::KasMove, 1),
          [](Moment& m) {
              // With a piece held, this flag swaps the mouse wording for the keys that move, put
              // down and put back the kas. The same stage and hand without it gives the sentence
              // about pieces lighting up.
              m.keys = true;
              m.hand = Hand::Holding;
          }),
     "Carry your kas with the arrow keys along its row or column; Return puts it down, Escape puts it back.",
     "Bawa kas anda dengan kekunci anak panah sepanjang baris atau lorongnya; Return melepaskan, Escape "
     "membatalkan."},

    // A hint, sought and shown.
    {"HintSought", with(at(otak::KasMove, 1), [](Moment& m) { m.hintPending = true; }), "Looking for a hint...",
     "Mencari petunjuk..."},
    {"HintForAKasMove",
     with(at(otak::KasMove, 1),
          [](Moment& m) {
              // The hint carries a stage of its own, which has to be filled in along with its
              // cells and points.
              m.hint.stage = otak::KasMove;
              // cellAt takes the row first and the column second, while the sentence names the
              // column first: cellAt(9, 3) is read out as column 3, row 9.
              m.hint.from = otak::cellAt(9, 3);
              m.hint.to = otak::cellAt(6, 3);
              // The hint stands alone, without the prompt for the stage, although it is the
              // player's turn.
              m.hint.points = 5;
          }),
     "Hint: move your kas from column 3, row 9 to column 3, row 6; it captures 5 points.",
     "Petunjuk: heret kas anda dari lorong 3, baris 9 ke lorong 3, baris 6; ia makan 5 mata."},

    // The computer's move just played, after the prompt.
    {"AfterTheComputersKasMove",
     with(at(otak::KasMove, 1),
          [](Moment& m) {
              // The stage of the move that was played, kept apart from the moment's own stage,
              // which is the one the player now faces. The two happen to be equal here.
              m.lastMove.stage = otak::KasMove;
              // The column is 3 at both ends and only the row goes from 3 to 6, as a kas moves
              // along one line.
              m.lastMove.from = otak::cellAt(3, 3);
              m.lastMove.to = otak::cellAt(6, 3);
              m.lastMove.points = 5;
          }),
     "Your turn: drag your kas along its row or column to a point where it captures. Ambuyat moved its kas from "
     "column 3, row 3 to column 3, row 6 and captured 5 points.",
     "Giliran anda: heret kas anda sepanjang baris atau lorongnya ke tempat yang dapat makan. Ambuyat mengheret "
     "kasnya dari lorong 3, baris 3 ke lorong 3, baris 6 dan makan 5 mata."},
    {"AfterTheComputersOpening",
     with(at(otak::OpeningSecond, 1),
          [](Moment& m) {
              // Here the two stages differ: the computer played the first opening move and the
              // player is asked for the second. The prompt follows the moment's stage, the account
              // after it the stage of the move.
              m.lastMove.stage = otak::OpeningFirst;
              // An opening capture is told by its column alone, so from and to are left as they
              // are.
              m.lastMove.column = 7;
              // A single point tests the singular: English must say 1 point, not 1 points, while
              // the Malay word stays the same.
              m.lastMove.points = 1;
          }),
     "Your turn: click a column in your half of the board to capture it. Ambuyat captured column 7, 1 point.",
     "Giliran anda: klik satu lorong di separuh papan anda untuk memakannya. Ambuyat makan lorong 7, 1 mata."},

    // Two people at one board.
    {"TwoPlayersTheTopPlayersTurn", with(at(otak::KasMove, 0), [](Moment& m) { m.twoPlayers = true; }),
     "The top player's turn: drag your kas along its row or column to a point where it captures.",
     "Giliran pemain atas: heret kas anda sepanjang baris atau lorongnya ke tempat yang dapat makan."},
    {"TwoPlayersTheBottomPlayerWon",
     with(ended(50, 70),
          [](Moment& m) {
              // The sides are now called top and bottom player. The opponent's name set by at() is
              // still in the moment but must not turn up in the sentence.
              m.twoPlayers = true;
              // Set to show that it is left out: with two people at the board no count of hints
              // follows the result, whereas the next row, against the computer, ends with one.
              m.hintsUsed = 3;
          }),
     "The bottom player won, 70 points to the top player's 50. Click Play Again for another game.",
     "Pemain bawah menang, 70 mata lawan 50 mata pemain atas. Klik Main Lagi untuk main sekali lagi."},
    {"YouWonWithHints", with(ended(82, 95), [](Moment& m) { m.hintsUsed = 2; }),
     "You won, 95 points to Ambuyat's 82. Click Play Again for another game. Hints used: 2.",
     "Anda menang, 95 mata lawan 82 mata Ambuyat. Klik Main Lagi untuk main sekali lagi. Petunjuk diguna: 2."},

    // The demo.
    {"DemoBetweenMoves", inDemo(at(otak::OpeningFirst, 1)),
     "Demo, Belacan playing both sides: the bottom side moves next. Choose an opponent under New Game to play "
     "yourself.",
     "Ala, Belacan main kedua-dua belah: sebelah bawah bergerak lepas ani. Pilih lawan di Main Baru untuk main "
     "sendiri."},
    {"DemoThinking", inDemo(with(at(otak::KasMove, 0), [](Moment& m) { m.thinking = true; })),
     "Demo, Belacan playing both sides: the top side is thinking...",
     "Ala, Belacan main kedua-dua belah: sebelah atas sedang berfikir..."},
    {"DemoMoving", inDemo(with(at(otak::KasSelectFirst, 1), [](Moment& m) { m.animating = true; })),
     "Demo, Belacan playing both sides: the bottom side is moving.",
     "Ala, Belacan main kedua-dua belah: sebelah bawah sedang bergerak."},
    {"DemoPausedWhileMoving",
     inDemo(with(at(otak::KasMove, 0),
                 [](Moment& m) {
                     // The glide is still under way when the pause comes, so the sentence opens
                     // with the pause and the key that ends it but goes on to say that the side is
                     // moving. The row after this one has no animation and says instead that the
                     // side moves next.
                     m.animating = true;
                     m.paused = true;
                 })),
     "Demo paused, press P to go on: the top side is moving.",
     "Ala dijeda, tekan P untuk menyambung: sebelah atas sedang bergerak."},
    {"DemoPausedBetweenMoves", inDemo(with(at(otak::KasMove, 1), [](Moment& m) { m.paused = true; })),
     "Demo paused, press P to go on: the bottom side moves next.",
     "Ala dijeda, tekan P untuk menyambung: sebelah bawah bergerak lepas ani."},

    // Results.
    {"YouWon", ended(82, 95), "You won, 95 points to Ambuyat's 82. Click Play Again for another game.",
     "Anda menang, 95 mata lawan 82 mata Ambuyat. Klik Main Lagi untuk main sekali lagi."},
    {"TheComputerWon", ended(95, 82), "Ambuyat won, 95 points to your 82. Click Play Again for another game.",
     "Ambuyat menang, 95 mata lawan 82 mata anda. Klik Main Lagi untuk main sekali lagi."},
    {"YouWonByOnePoint", ended(0, 1), "You won, 1 point to Ambuyat's 0. Click Play Again for another game.",
     "Anda menang, 1 mata lawan 0 mata Ambuyat. Klik Main Lagi untuk main sekali lagi."},
    {"ADraw", ended(60, 60), "A draw, 60 points each. Click Play Again for another game.",
     "Seri, masing-masing 60 mata. Klik Main Lagi untuk main sekali lagi."},
    {"YouForfeited", ended(125, 0, 1, 30, 40),
     "Ambuyat won, 125 points to your 0. You could not move with 40 points left on the board, so your 30 points "
     "went to Ambuyat. Click Play Again for another game.",
     "Ambuyat menang, 125 mata lawan 0 mata anda. Anda inda dapat bergerak lagi sedangkan 40 mata masih ada di "
     "papan, jadi 30 mata anda pindah ke Ambuyat. Klik Main Lagi untuk main sekali lagi."},
    {"TheComputerForfeitedItsLastPoint", ended(0, 75, 0, 35, 1),
     "You won, 75 points to Ambuyat's 0. Ambuyat could not move with 1 point left on the board, so Ambuyat's 35 "
     "points went to you. Click Play Again for another game.",
     "Anda menang, 75 mata lawan 0 mata Ambuyat. Ambuyat inda dapat bergerak lagi sedangkan 1 mata masih ada di "
     "papan, jadi 35 mata Ambuyat pindah ke anda. Klik Main Lagi untuk main sekali lagi."},
    {"AGameJustOverBeforeItIsSettled", ended(95, 82, -1, 0, 0, otak::GameOver),
     "Ambuyat won, 95 points to your 82. Click Play Again for another game.",
     "Ambuyat menang, 95 mata lawan 82 mata anda. Klik Main Lagi untuk main sekali lagi."},
    {"TheDemosBottomSideWonByAForfeit", inDemo(ended(0, 90, 0, 20, 6)),
     "Demo: the bottom side won, 90 points to the top side's 0. The top side could not move with 6 points left on "
     "the board, so the top side's 20 points went to the bottom side. The next game starts in a moment.",
     "Ala: sebelah bawah menang, 90 mata lawan 0 mata sebelah atas. Sebelah atas inda dapat bergerak lagi "
     "sedangkan 6 mata masih ada di papan, jadi 20 mata sebelah atas pindah ke sebelah bawah. Permainan "
     "seterusnya mula sekejap lagi."},
    {"TheDemosTopSideWon", inDemo(ended(70, 50)),
     "Demo: the top side won, 70 points to the bottom side's 50. The next game starts in a moment.",
     "Ala: sebelah atas menang, 70 mata lawan 50 mata sebelah bawah. Permainan seterusnya mula sekejap lagi."},
    {"ADrawInTheDemo", inDemo(ended(60, 60)), "Demo: a draw, 60 points each. The next game starts in a moment.",
     "Ala: seri, masing-masing 60 mata. Permainan seterusnya mula sekejap lagi."},
};

// Makes one test for each row, named after the row instead of its index, so a failure points to
// the moment that went wrong and rows can be added or reordered without renaming the others.
INSTANTIATE_TEST_SUITE_P(Moments, StatusText, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The first flag is for the demo and the second for Malay; as both are plain booleans, swapping
// them would still compile, and the mixed pairs below would catch it.
TEST(ScoreTip, SaysWhoseNumberIsWhoseInBothLanguages) {
    EXPECT_EQ(statusline::scoreTip("Belacan", false, false).toStdString(),
              "The first number is Belacan's points in this round, the second yours.");
    EXPECT_EQ(statusline::scoreTip("Belacan", false, true).toStdString(),
              "Nombor pertama mata Belacan dalam permainan ani, nombor kedua mata anda.");
    // In the demo the name passed in is not used: Ambuyat is given, yet both numbers are told by
    // side, since one player moves for both.
    EXPECT_EQ(statusline::scoreTip("Ambuyat", true, false).toStdString(),
              "The first number is the top side's points in this round, the second the bottom side's.");
    EXPECT_EQ(statusline::scoreTip("Ambuyat", true, true).toStdString(),
              "Nombor pertama mata sebelah atas dalam permainan ani, nombor kedua mata sebelah bawah.");
}

}  // namespace
