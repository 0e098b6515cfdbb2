// "Show Possible Moves" in the menus of the real window: its place at the end of the Help
// menu, off at first, its caption in either language and after a switch of the language, what
// ticking and unticking it shows, and the choice remembered between starts; and the cue of a
// column the opening rule forbids, round the column's five points.
#include <QLabel>

#include <set>

#include "engine/record.h"
#include "session/refusal.h"
#include "tests/window/play_fixture.h"
#include "window/movehelp.h"
#include "window/settings.h"

namespace windowtest {
namespace {

std::set<int> cellsOf(const BoardMarks& marks, MarkKind kind) {
    std::set<int> cells;
    for (const BoardMark& mark : marks) {
        if (mark.kind == kind) cells.insert(mark.cell);
    }
    return cells;
}

class PossibleMoves : public PlayTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(PossibleMoves, StandsAtTheEndOfTheHelpMenuOffUntilTickedInTheLanguageShown) {
    const bool malay = GetParam() == Answer::Malay;
    TForm1& w = startPlaying(GetParam());
    plat::MenuItem* help = w.HelpMenu;
    EXPECT_EQ(help->item(help->count() - 1), w.GerakBolehMenu) << "after the existing items";
    EXPECT_GT(help->indexOf(w.GerakBolehMenu), help->indexOf(w.RekodMenu));
    EXPECT_EQ(w.GerakBolehMenu->caption(), malay ? "Tunjuk Gerak Yang Boleh" : "Show Possible Moves");
    EXPECT_EQ(QKeySequence::mnemonic(w.GerakBolehMenu->action()->text())[0].key(), malay ? Qt::Key_G : Qt::Key_S);
    EXPECT_FALSE(w.GerakBolehMenu->checked());
    EXPECT_FALSE(probe->boardView.possibleMovesShown());

    // Ticked: the columns of the opening light on the board at once; unticked, they go.
    const QImage before = probe->frontBitmap.copy();
    w.GerakBolehMenu->action()->trigger();
    EXPECT_TRUE(w.GerakBolehMenu->checked());
    EXPECT_TRUE(probe->boardView.possibleMovesShown());
    EXPECT_EQ(cellsOf(shownMarks(probe->game, true), MarkKind::PossibleMove).size(), 55u) << "eleven columns of five";
    EXPECT_NE(probe->frontBitmap, before);
    w.GerakBolehMenu->action()->trigger();
    EXPECT_FALSE(w.GerakBolehMenu->checked());
    EXPECT_EQ(probe->frontBitmap, before);

    // The other language: the caption follows.
    w.SwitchLanguage(!malay);
    EXPECT_EQ(w.GerakBolehMenu->caption(), malay ? "Show Possible Moves" : "Tunjuk Gerak Yang Boleh");
}

INSTANTIATE_TEST_SUITE_P(Languages, PossibleMoves, ::testing::Values(Answer::Malay, Answer::English),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

// A window with a settings file of its own, as the process entry makes it.
class RememberedPossibleMoves : public PlayTest {
protected:
    void startWithSettings() {
        probe.reset();
        form.reset();
        otak::setClockSource(&racingClock);
        answerLanguageWindow(Answer::English);
        form = std::make_unique<TForm1>(nullptr, otak::SearchOptions{}, settings());
        probe = std::make_unique<TForm1Probe>(*form);
        form->show();
    }
    QString settings() const { return folder.path() + "/rimbul.conf"; }
};

TEST_F(RememberedPossibleMoves, TheChoiceIsRememberedBetweenStarts) {
    startWithSettings();
    EXPECT_FALSE(form->GerakBolehMenu->checked()) << "off with no settings yet";
    form->GerakBolehMenu->action()->trigger();
    EXPECT_TRUE(prefs::load(settings()).showPossibleMoves) << "written as it is chosen";

    startWithSettings();
    EXPECT_TRUE(form->GerakBolehMenu->checked()) << "ticked again at the next start";
    EXPECT_TRUE(probe->boardView.possibleMovesShown());
    form->GerakBolehMenu->action()->trigger();
    EXPECT_FALSE(prefs::load(settings()).showPossibleMoves);
    startWithSettings();
    EXPECT_FALSE(form->GerakBolehMenu->checked());
    EXPECT_FALSE(probe->boardView.possibleMovesShown());
}

// The cue of a forbidden column outlines its five points in the player's half; a click between
// the points has no point to outline.
TEST_F(RememberedPossibleMoves, TheCueOfAForbiddenColumnOutlinesItsFivePoints) {
    startPlaying();
    otak::handFirstMove(probe->inGame.record, board(), 0);
    const otak::MoveList& list = otak::movesOf(board());
    for (int e = 0; e < list.entryCount; ++e) {
        if (list.entries[e].key == 3) otak::playMove(probe->inGame.record, board(), e);
    }
    ASSERT_EQ(board()[otak::stage], otak::OpeningSecond);
    probe->show(session::BoardChanged);
    clickAt(pointOf(otak::cellAt(8, 9)));
    ASSERT_EQ(probe->game.refusal().kind, session::Refused::ColumnNotAllowed);
    std::set<int> column;
    for (int row = 7; row <= 11; ++row) column.insert(otak::cellAt(row, 9));
    EXPECT_EQ(cellsOf(marksOf(probe->game), MarkKind::Refused), column);
    EXPECT_EQ(form->statusLine->text(),
              "Rimbul Emas does not allow column 9: it is exactly opposite column 3, which Ambuyat took.");

    clickAt(pointOf(otak::cellAt(8, 9)) + QPoint(22, 0));
    EXPECT_EQ(probe->game.refusal().kind, session::Refused::NoPoint);
    EXPECT_TRUE(cellsOf(marksOf(probe->game), MarkKind::Refused).empty());
}

}  // namespace
}  // namespace windowtest
