// The board as a screen reader meets it, on the real window with real key events: a table of
// 11 x 11 cells named in both languages in the board tooltip's words with what the board shows
// there (lit, what a carried piece or kas would capture, the computer's last move, the hint),
// the lit and hinted cells picked out; and the keyboard's cursor told as the focus moving
// from cell to cell, once for each arrow, and never to a cell it did not reach.
#include <QAccessible>
#include <QLabel>
#include <QTreeWidget>

#include <set>
#include <vector>

#include "session/handoff.h"
#include "session/shownmove.h"
#include "session/stages.h"
#include "tests/support/boards.h"
#include "tests/window/play_fixture.h"
#include "window/boardaccess.h"
#include "window/recordform.h"

namespace windowtest {
namespace {

using otak::cellAt;

// What the board told the screen reader: the event, the object it was told of, and the interface it
// names (the child's, when it names one) as it stood then.
struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
    QAccessible::Role role;
    QString name;
};

class BoardAccess : public PlayTest {
protected:
    TForm1& begin(Answer answer = Answer::English) {
        TForm1& w = startPlaying(answer);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.boardNewsHeard = [this](const QAccessibleEvent& event) {
            QAccessibleInterface* iface = event.accessibleInterface();
            told.push_back({event.type(), event.object(), event.child(), iface ? iface->role() : QAccessible::NoRole,
                            iface ? iface->text(QAccessible::Name) : QString()});
        };
        return w;
    }

    void key(Qt::Key k) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, k);
    }

    // The arrow from the cursor one step towards `cell`, columns first.
    Qt::Key towards(int cell) {
        const int at = probe->game.cursorCell();
        return otak::columnOf(at) < otak::columnOf(cell)   ? Qt::Key_Right
               : otak::columnOf(at) > otak::columnOf(cell) ? Qt::Key_Left
               : otak::rowOf(at) < otak::rowOf(cell)       ? Qt::Key_Down
                                                           : Qt::Key_Up;
    }
    void cursorTo(int cell) {
        for (int guard = 0; probe->game.cursorCell() != cell && guard < 30; ++guard) key(towards(cell));
        ASSERT_EQ(probe->game.cursorCell(), cell);
    }

    QAccessibleInterface* table() { return QAccessible::queryAccessibleInterface(form->BoardDisplay); }
    QAccessibleInterface* cellOf(int cell) { return table()->child(boardaccess::childOf(cell)); }
    QString nameOf(int cell) { return cellOf(cell)->text(QAccessible::Name); }

    // The cell's name as the tooltip gives its words, followed by `states`.
    QString expected(int cell, const QString& states = {}) {
        const bool malay = form->Melayu();
        const QPoint p = pointOf(cell);
        QString tip = form->BoardToolTip(p.x(), p.y()).text;
        if (tip.isEmpty()) tip = malay ? "kosong" : "empty";
        return (malay ? "Lorong " : "Column ") + QString::number(otak::columnOf(cell)) +
               (malay ? ", baris " : ", row ") + QString::number(otak::rowOf(cell)) + ": " + tip + states;
    }

    // What Return at a point of the player's half captures at the opening: its column there.
    QString columnTaken(int cell) {
        int worth = 0;
        for (int row = 7; row <= 11; ++row) {
            worth += otak::pieceValue(otak::unmarkedCode(board()[otak::cells + cellAt(row, otak::columnOf(cell))]));
        }
        return (form->Melayu() ? ", makan " : ", captures ") + QString::number(worth) +
               (form->Melayu() ? " mata" : " points");
    }
    QString atTheOpening(int cell) { return expected(cell, otak::rowOf(cell) >= 7 ? columnTaken(cell) : QString()); }

    // The cells the table picks out.
    std::set<int> picked() {
        std::set<int> cells;
        for (QAccessibleInterface* c : table()->tableInterface()->selectedCells()) {
            QAccessibleTableCellInterface* at = c->tableCellInterface();
            cells.insert(cellAt(at->rowIndex() + 1, at->columnIndex() + 1));
        }
        return cells;
    }

    // The focus moves told of the board since the last look, and the other events of its cells.
    std::vector<Told> focusMoves() {
        std::vector<Told> moves;
        for (const Told& t : told) {
            if (t.object == form->BoardDisplay && t.type == QAccessible::Focus) moves.push_back(t);
        }
        return moves;
    }
    int eventsOfCells() {
        int n = 0;
        for (const Told& t : told) n += t.object == form->BoardDisplay && t.child >= 0;
        return n;
    }

    std::vector<Told> told;
};

// The points a move of `position`'s list captures, with every alternative capture of its
// entry, as the board lights them together; and what each alternative is worth.
std::set<int> capturesOf(const otak::BoardState& position, int entry, std::set<int>& worths) {
    std::set<int> cells;
    const otak::MoveList& list = otak::movesOf(position);
    for (int k = entry; k < entry + otak::countAlternatives(position, entry); ++k) {
        int worth = 0;
        for (int c = 0; c < list.entries[k].cellCount; ++c) {
            cells.insert(list.entries[k].cells[c]);
            worth += otak::pieceValue(otak::unmarkedCode(position[otak::cells + list.entries[k].cells[c]]));
        }
        worths.insert(worth);
    }
    return cells;
}

// ", captures 1 point", ", captures 2 or 3 points".
QString capturesWords(const std::set<int>& worths) {
    QStringList numbers;
    for (int worth : worths) numbers << QString::number(worth);
    return ", captures " + numbers.join(" or ") + (worths == std::set<int>{1} ? " point" : " points");
}

// ---- The table ----------------------------------------------------------------------------

struct Language {
    Answer answer;
    const char* table;
    const char* centre;
};

class TheBoardsTable : public BoardAccess, public ::testing::WithParamInterface<Language> {};

TEST_P(TheBoardsTable, HasAnElevenByElevenCellForEveryPointNamedInTheTooltipsWords) {
    TForm1& w = begin(GetParam().answer);
    QAccessibleInterface* board = table();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::Table);
    EXPECT_EQ(board->text(QAccessible::Name), GetParam().table);
    QAccessibleTableInterface* grid = board->tableInterface();
    ASSERT_NE(grid, nullptr) << "the board is a plain widget to the screen reader";
    EXPECT_EQ(grid->rowCount(), 11);
    EXPECT_EQ(grid->columnCount(), 11);
    ASSERT_EQ(board->childCount(), 121);
    EXPECT_EQ(board->child(121), nullptr);
    EXPECT_EQ(grid->cellAt(11, 0), nullptr);

    for (int row = 0; row < 11; ++row) {
        for (int column = 0; column < 11; ++column) {
            const int cell = cellAt(row + 1, column + 1);
            QAccessibleInterface* c = grid->cellAt(row, column);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c, board->child(row * 11 + column)) << "row by row from the top left";
            EXPECT_EQ(board->indexOfChild(c), row * 11 + column);
            EXPECT_EQ(c->parent(), board);
            EXPECT_EQ(c->role(), QAccessible::Cell);
            QAccessibleTableCellInterface* at = c->tableCellInterface();
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(at->rowIndex(), row);
            EXPECT_EQ(at->columnIndex(), column);
            EXPECT_EQ(at->table(), board);
            if (cell == otak::kCentreCell) {
                EXPECT_EQ(c->text(QAccessible::Name), GetParam().centre);
            } else {
                EXPECT_EQ(c->text(QAccessible::Name), atTheOpening(cell))
                    << "nothing lit or marked at the start; the player's half says what Return takes";
            }
            EXPECT_FALSE(c->state().selected);
            // The point's picture on the screen is the cell's, and the cell's square holds it.
            const QPoint onScreen = w.BoardDisplay->mapToGlobal(pointOf(cell));
            EXPECT_EQ(board->childAt(onScreen.x() + 3, onScreen.y() - 3), c);
            EXPECT_TRUE(c->rect().contains(onScreen));
        }
    }
    const QPoint margin = w.BoardDisplay->mapToGlobal(QPoint(2, 2));
    EXPECT_EQ(board->childAt(margin.x(), margin.y()), nullptr) << "no point in the board's margin";
    EXPECT_TRUE(picked().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Window, TheBoardsTable,
    ::testing::Values(Language{Answer::English, "Board, 11 by 11", "Column 6, row 6: the centre, blocked"},
                      Language{Answer::Malay, "Papan, 11 kali 11", "Lorong 6, baris 6: tengah papan, tertutup"}),
    [](const ::testing::TestParamInfo<Language>& info) { return answerName(info.param.answer); });

TEST_F(BoardAccess, TheTablesNameFollowsALanguageSwitch) {
    TForm1& w = begin(Answer::English);
    w.SwitchLanguage(true);
    EXPECT_EQ(table()->text(QAccessible::Name), "Papan, 11 kali 11");
    EXPECT_EQ(nameOf(cellAt(11, 5)), atTheOpening(cellAt(11, 5)));
    EXPECT_TRUE(nameOf(cellAt(11, 5)).contains(", makan ")) << nameOf(cellAt(11, 5)).toStdString();
    EXPECT_TRUE(nameOf(cellAt(11, 5)).startsWith("Lorong 5, baris 11: Buah ")) << nameOf(cellAt(11, 5)).toStdString();
}

// ---- A game played from the keyboard ------------------------------------------------------

TEST_F(BoardAccess, CellsTellTheGameAsTheKeysPlayItTheOpeningAKasSelectionAndAKasMove) {
    begin();
    // The opening: the column at the cursor, nothing lit.
    cursorTo(cellAt(9, 3));
    EXPECT_EQ(nameOf(cellAt(9, 3)), atTheOpening(cellAt(9, 3)));
    EXPECT_TRUE(nameOf(cellAt(9, 3)).contains("in your half, captures ")) << nameOf(cellAt(9, 3)).toStdString();
    EXPECT_EQ(nameOf(cellAt(3, 3)), expected(cellAt(3, 3))) << "the computer's columns are not the player's to take";
    key(Qt::Key_Return);
    ASSERT_EQ(probe->game.record().moveCount, 1);
    EXPECT_EQ(nameOf(cellAt(9, 3)), expected(cellAt(9, 3))) << "captured: empty";
    EXPECT_TRUE(nameOf(cellAt(9, 3)).endsWith(": empty")) << nameOf(cellAt(9, 3)).toStdString();
    playOutAnimation();

    // The computer's reply stays marked on the board until the player acts: its cells say so.
    const session::ShownMove reply = probe->game.lastMove();
    ASSERT_TRUE(reply.shown());
    ASSERT_EQ(reply.capturedCount, 5) << "a column";
    for (int k = 0; k < reply.capturedCount; ++k) {
        EXPECT_EQ(nameOf(reply.captured[k]), expected(reply.captured[k], ", the computer's last move"));
    }
    EXPECT_TRUE(picked().empty()) << "the last move is marked, not lit";

    // The kas selection: the piece taken up and carried sideways to its landing in the
    // empty column, which then tells what letting go there would capture, the lit pieces
    // told as lit and picked out.
    ASSERT_TRUE(session::isKasSelection(board()[otak::stage]));
    const otak::BoardState before = board();
    const int entry = 0;
    const session::MovePath path = session::movePath(board(), otak::movesOf(board()).entries[entry]);
    std::set<int> worths;
    const std::set<int> captured = capturesOf(before, entry, worths);
    cursorTo(path.start);
    key(Qt::Key_Return);
    ASSERT_TRUE(probe->game.keysHold());
    EXPECT_EQ(nameOf(path.start), expected(path.start)) << "the piece is in the hand";
    while (probe->game.cursorCell() != path.target) {
        const int was = probe->game.cursorCell();
        key(towards(path.target));
        ASSERT_NE(probe->game.cursorCell(), was) << "the carry is refused on its way";
    }
    EXPECT_EQ(nameOf(path.target), expected(path.target, capturesWords(worths)));
    for (int cell : captured) {
        EXPECT_EQ(nameOf(cell), expected(cell, ", lit"));
        EXPECT_TRUE(cellOf(cell)->state().selected);
    }
    EXPECT_EQ(picked(), captured);
    holdThinking();
    key(Qt::Key_Return);
    ASSERT_EQ(probe->game.record().moveCount, 3);
    for (int cell : captured) EXPECT_EQ(nameOf(cell), expected(cell)) << "taken: empty, no longer lit";
    EXPECT_EQ(nameOf(path.target), expected(path.target));
    EXPECT_EQ(nameOf(path.target), "Column " + QString::number(otak::columnOf(path.target)) + ", row " +
                                       QString::number(otak::rowOf(path.target)) + ": Your kas");
    playOutAnimation();

    // The kas move: the kas taken up is lit where it stands; carried to a landing, the landing
    // tells what it would capture.
    ASSERT_EQ(board()[otak::stage], otak::KasMove);
    ASSERT_EQ(board()[otak::sideToMove], 1);
    const otak::MoveList& list = otak::movesOf(board());
    ASSERT_GT(list.entryCount, 0);
    const int kas = board()[otak::kasCell + 1];
    const int landing = list.entries[0].key;
    worths.clear();
    const std::set<int> taken = capturesOf(board(), 0, worths);
    cursorTo(kas);
    key(Qt::Key_Return);
    ASSERT_TRUE(probe->game.keysHold());
    EXPECT_EQ(nameOf(kas), expected(kas, ", lit"));
    EXPECT_TRUE(nameOf(kas).endsWith(": Your kas, lit")) << nameOf(kas).toStdString();
    while (probe->game.cursorCell() != landing) {
        const int was = probe->game.cursorCell();
        key(towards(landing));
        ASSERT_NE(probe->game.cursorCell(), was);
    }
    EXPECT_EQ(nameOf(landing), expected(landing, capturesWords(worths)));
    for (int cell : taken) EXPECT_EQ(nameOf(cell), expected(cell, ", lit"));
    std::set<int> lit = taken;
    lit.insert(kas);
    EXPECT_EQ(picked(), lit);
    // Put back, nothing is lit or captured any more.
    key(Qt::Key_Escape);
    EXPECT_EQ(nameOf(landing), expected(landing));
    EXPECT_EQ(nameOf(kas), expected(kas));
    EXPECT_TRUE(picked().empty());
}

// The kas carried along its row on a board of four pieces: each point it reaches says what
// letting go there would capture, one point or more or a choice of two, and only where it
// captures.
struct Carried {
    int column;  // where the kas stands in row 9
    const char* english;
    const char* malay;
};

const Carried kAlongTheRow[] = {
    {5, "Column 5, row 9: empty, captures 2 points", "Lorong 5, baris 9: kosong, makan 2 mata"},
    {6, "Column 6, row 9: empty, captures 1 point", "Lorong 6, baris 9: kosong, makan 1 mata"},
    {7, "Column 7, row 9: empty", "Lorong 7, baris 9: kosong"},
    // One run up the column and one down: the player chooses which.
    {8, "Column 8, row 9: empty, captures 1 or 2 points", "Lorong 8, baris 9: kosong, makan 1 atau 2 mata"},
};

class CarriedKas : public BoardAccess, public ::testing::WithParamInterface<Answer> {};

TEST_P(CarriedKas, EveryPointOnTheWaySaysWhatItWouldCapture) {
    begin(GetParam());
    const bool malay = GetParam() == Answer::Malay;
    board() = testboard::kasMoveBoard(
        1, 0, 0, cellAt(2, 3), cellAt(9, 4),
        {{11, 5, otak::TwoPoint}, {7, 6, otak::OnePoint}, {11, 8, otak::TwoPoint}, {4, 8, otak::OnePoint}});
    cursorTo(cellAt(9, 4));
    key(Qt::Key_Return);
    ASSERT_TRUE(probe->game.keysHold());
    EXPECT_EQ(nameOf(cellAt(9, 4)), malay ? "Lorong 4, baris 9: Kas anda, menyala" : "Column 4, row 9: Your kas, lit");
    for (const Carried& c : kAlongTheRow) {
        key(Qt::Key_Right);
        ASSERT_EQ(probe->game.cursorCell(), cellAt(9, c.column));
        EXPECT_EQ(nameOf(cellAt(9, c.column)), malay ? c.malay : c.english);
        EXPECT_EQ(told.back().name, malay ? c.malay : c.english) << "the focus tells the same";
    }
    EXPECT_EQ(nameOf(cellAt(11, 8)), malay ? "Lorong 8, baris 11: Buah dua kayu, di separuh anda, menyala"
                                           : "Column 8, row 11: Two-point piece, in your half, lit");
    EXPECT_EQ(nameOf(cellAt(7, 6)), malay ? "Lorong 6, baris 7: Buah satu kayu, di separuh anda"
                                          : "Column 6, row 7: One-point piece, in your half")
        << "lit no more once the kas has gone on";
    EXPECT_EQ(nameOf(cellAt(4, 8)), malay ? "Lorong 8, baris 4: Buah satu kayu, di separuh komputer, menyala"
                                          : "Column 8, row 4: One-point piece, in the computer's half, lit");
    EXPECT_EQ(picked(), (std::set<int>{cellAt(9, 4), cellAt(11, 8), cellAt(4, 8)}));

    // Put down there, the player chooses between the two runs: each says what choosing it
    // takes, and the points of neither run say nothing of it.
    key(Qt::Key_Return);
    ASSERT_TRUE(session::isChoice(board()[otak::stage]));
    EXPECT_TRUE(nameOf(cellAt(4, 8)).contains(malay ? ", makan 1 mata" : ", captures 1 point"))
        << nameOf(cellAt(4, 8)).toStdString();
    EXPECT_TRUE(nameOf(cellAt(11, 8)).contains(malay ? ", makan 2 mata" : ", captures 2 points"))
        << nameOf(cellAt(11, 8)).toStdString();
    EXPECT_FALSE(nameOf(cellAt(7, 6)).contains(malay ? "makan" : "captures")) << nameOf(cellAt(7, 6)).toStdString();
    EXPECT_FALSE(nameOf(cellAt(9, 8)).contains(malay ? "makan" : "captures")) << "the kas itself is no run";
}

INSTANTIATE_TEST_SUITE_P(Window, CarriedKas, ::testing::Values(Answer::English, Answer::Malay),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

TEST_F(BoardAccess, TheHintsCellsSayHintAndArePickedOut) {
    begin(Answer::Malay);
    key(Qt::Key_H);
    awaitReply();
    const session::ShownMove hint = probe->game.hint();
    ASSERT_TRUE(hint.shown());
    std::set<int> hinted(hint.captured, hint.captured + hint.capturedCount);
    hinted.insert(hint.from);
    for (int cell : hinted) {
        EXPECT_EQ(nameOf(cell), expected(cell, ", makan " + QString::number(hint.points) + " mata, petunjuk"));
        EXPECT_TRUE(cellOf(cell)->state().selected);
    }
    EXPECT_EQ(picked(), hinted);
    EXPECT_EQ(nameOf(cellAt(6, 6)), "Lorong 6, baris 6: tengah papan, tertutup");
}

TEST_F(BoardAccess, APastPositionIsNamedAsItStoodAndItsBandIsReadAfterTheCells) {
    TForm1& w = begin();
    cursorTo(cellAt(9, 3));
    key(Qt::Key_Return);
    playOutAnimation();
    const session::ShownMove reply = probe->game.lastMove();
    ASSERT_TRUE(reply.shown());
    ASSERT_TRUE(nameOf(cellAt(9, 3)).endsWith(": empty"));
    ASSERT_EQ(table()->childCount(), 121) << "the band is hidden: no child";

    // The record window shows the start: the board's cells name its pieces, and the band
    // over the board follows them.
    w.RekodMenu->action()->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.recordWindow()));
    QTest::keyClick(w.recordWindow()->moveList, Qt::Key_Home);
    ASSERT_TRUE(w.ShowingPast());
    ASSERT_EQ(table()->childCount(), 122);
    QAccessibleInterface* band = table()->child(121);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->object(), w.pastBand);
    EXPECT_EQ(band->text(QAccessible::Name), w.pastBand->text());
    EXPECT_EQ(band->parent(), table());
    EXPECT_EQ(table()->indexOfChild(band), 121);
    EXPECT_EQ(nameOf(cellAt(9, 3)), expected(cellAt(9, 3)));
    EXPECT_TRUE(nameOf(cellAt(9, 3)).endsWith("in your half")) << nameOf(cellAt(9, 3)).toStdString();
    for (int k = 0; k < reply.capturedCount; ++k) {
        EXPECT_EQ(nameOf(reply.captured[k]), expected(reply.captured[k]))
            << "the live game's marks are not the past position's";
        EXPECT_TRUE(nameOf(reply.captured[k]).endsWith("in the computer's half"));
    }

    QTest::keyClick(w.recordWindow()->moveList, Qt::Key_End);
    ASSERT_FALSE(w.ShowingPast());
    EXPECT_EQ(table()->childCount(), 121);
    EXPECT_TRUE(nameOf(cellAt(9, 3)).endsWith(": empty"));
    EXPECT_EQ(nameOf(reply.captured[0]), expected(reply.captured[0], ", the computer's last move"));
}

// ---- The cursor as the focus --------------------------------------------------------------

TEST_F(BoardAccess, EachArrowMovesTheFocusOnceToTheCursorsNewCellAndARefusedOneNowhere) {
    TForm1& w = begin();
    ASSERT_EQ(QApplication::focusWidget(), w.BoardDisplay);
    const int start = probe->game.cursorCell();
    EXPECT_EQ(table()->focusChild(), cellOf(start)) << "the cursor's point is the focused cell";
    EXPECT_TRUE(cellOf(start)->state().focused);

    struct Step {
        Qt::Key key;
        int row, column;  // where the cursor then stands
    };
    const Step steps[] = {
        {Qt::Key_Left, 11, 5}, {Qt::Key_Up, 10, 5}, {Qt::Key_Up, 9, 5}, {Qt::Key_Right, 9, 6}, {Qt::Key_Down, 10, 6}};
    for (const Step& s : steps) {
        told.clear();
        key(s.key);
        const int cell = cellAt(s.row, s.column);
        ASSERT_EQ(probe->game.cursorCell(), cell);
        const std::vector<Told> moves = focusMoves();
        ASSERT_EQ(moves.size(), 1u) << "one focus move for each arrow, to row " << s.row << " column " << s.column;
        EXPECT_EQ(moves[0].child, boardaccess::childOf(cell));
        EXPECT_EQ(moves[0].role, QAccessible::Cell);
        EXPECT_EQ(moves[0].name, atTheOpening(cell));
        EXPECT_EQ(eventsOfCells(), 1) << "and nothing else told of a cell";
        EXPECT_EQ(table()->focusChild(), cellOf(cell));
        EXPECT_TRUE(cellOf(cell)->state().focused);
        EXPECT_EQ(w.BoardDisplay->accessibleDescription(), atTheOpening(cell)) << "the board's description follows";
    }
    EXPECT_FALSE(cellOf(start)->state().focused);

    // At the board's edge the arrow is refused: the focus stays where the cursor is.
    cursorTo(cellAt(11, 11));
    for (Qt::Key refused : {Qt::Key_Right, Qt::Key_Down}) {
        told.clear();
        key(refused);
        ASSERT_EQ(probe->game.cursorCell(), cellAt(11, 11));
        for (const Told& t : focusMoves()) EXPECT_EQ(t.child, boardaccess::childOf(cellAt(11, 11)));
        EXPECT_TRUE(told.empty()) << "nothing changed there to tell";
        EXPECT_EQ(table()->focusChild(), cellOf(cellAt(11, 11)));
    }
}

TEST_F(BoardAccess, ACarryTheGameRefusesLeavesTheFocusOnThePieceCarriedAndEscapeRenamesItsCell) {
    begin();
    cursorTo(cellAt(9, 3));
    key(Qt::Key_Return);
    playOutAnimation();
    ASSERT_TRUE(session::isKasSelection(board()[otak::stage]));
    const session::MovePath path = session::movePath(board(), otak::movesOf(board()).entries[0]);
    cursorTo(path.start);
    key(Qt::Key_Return);
    ASSERT_TRUE(probe->game.keysHold());
    // Sideways only: up and down are refused, and so is a step away from the empty column.
    const Qt::Key away = otak::columnOf(path.target) > otak::columnOf(path.start) ? Qt::Key_Left : Qt::Key_Right;
    for (Qt::Key refused : {Qt::Key_Up, Qt::Key_Down, away}) {
        told.clear();
        key(refused);
        ASSERT_EQ(probe->game.cursorCell(), path.start);
        for (const Told& t : focusMoves()) EXPECT_EQ(t.child, boardaccess::childOf(path.start));
        EXPECT_EQ(table()->focusChild(), cellOf(path.start));
    }
    // Escape puts the piece back under the cursor, which stays: the cell tells its new name,
    // once, and the focus does not move.
    told.clear();
    key(Qt::Key_Escape);
    ASSERT_EQ(probe->game.cursorCell(), path.start);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].type, QAccessible::NameChanged);
    EXPECT_EQ(told[0].child, boardaccess::childOf(path.start));
    EXPECT_EQ(told[0].name, expected(path.start));
    EXPECT_TRUE(told[0].name.endsWith("in your half")) << told[0].name.toStdString();
}

}  // namespace
}  // namespace windowtest
