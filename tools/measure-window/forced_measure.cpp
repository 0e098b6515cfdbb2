/*
 * Times the computer's answer when it has little or no choice. measureForcedTurns lets random
 * whole moves run on the game's own board until a move of the player would leave the computer a
 * wanted kind of turn; replyList finds this by trying the move on a copy, and kindOf sorts the
 * result. BoardMouse then plays the move, the clock restarting at its release, and the event loop
 * is polled until the computer's answer is on record. Samples are kept by kind and reduced to
 * medians.
 */
#include "tools/measure-window/forced_measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "guidance/flash.h"
#include "session/stages.h"
#include "tests/support/board_mouse.h"
#include "tests/support/form_probe.h"
#include "tests/support/random_play.h"
#include "window/gui.h"

namespace measure {

namespace {

// Kinds is the count of the values before it: it sizes the sample arrays and bounds the report's
// loop, and kKindNames is indexed by kind, so a new kind goes before it and needs a name there.
enum Kind { OneMove = 0, OneLanding = 1, Kinds = 2 };
const char* const kKindNames[] = {"one legal move", "one landing, two captures"};

// The computer's list after the player's whole move `e` (its first entry of the key, then
// the alternative it stands for) in an unlit copy of `position`.
otak::MoveList replyList(const otak::BoardState& position, int e) {
    otak::BoardState copy = position;
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        copy[otak::cells + cell] = otak::unmarkedCode(copy[otak::cells + cell]);
    }
    const otak::MoveList& list = otak::movesOf(copy);
    // Walks back to the start of the run of equal keys: with keys 5, 8, 8 and e = 2, first becomes
    // 1 and e - first is 1.
    int first = e;
    while (first > 0 && list.entries[first - 1].key == list.entries[e].key) --first;
    const std::int32_t stage = copy[otak::stage];
    otak::applyMove(copy, first);
    // A stage exactly one further on means the move has a second step, chosen by the entry's place
    // within its run of equal keys.
    if (copy[otak::stage] == stage + 1) otak::applyMove(copy, e - first);
    if (copy[otak::stage] != otak::KasMove || copy[otak::sideToMove] != 0) return {};
    return otak::movesOf(copy);
}

// The kind of turn the computer then has, or -1.
int kindOf(const otak::MoveList& list) {
    if (list.entryCount == 1) return OneMove;
    if (list.entryCount < 2) return -1;
    // Two or more entries pass only if they share one key: 8, 8 is one landing, while 8, 8, 9
    // gives -1.
    for (int i = 1; i < list.entryCount; ++i) {
        if (list.entries[i].key != list.entries[0].key) return -1;
    }
    return OneLanding;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper middle value: the
// fourth smallest of 6.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int measureForcedTurns(const ForcedOptions& options) {
    // Has to be queued before the window is built: a modal question raised during construction
    // runs its own event loop, which then fires this click. With no such form active the cast
    // gives null and nothing is clicked.
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget())) form->EnglishButton->click();
    });
    auto* form = new TForm1(nullptr, options.search);
    plat::MenuItem* opponents[] = {form->Cakoi, form->Novice, form->Master, form->GrandMaster};
    opponents[options.level]->action()->trigger();
    form->show();
    (void)QTest::qWaitForWindowExposed(form);
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form);
    TForm1Probe probe(*form);
    probe.game.setPace(options.pace);
    BoardMouse mouse(*form);
    QElapsedTimer clock;
    mouse.beforeRelease = [&] { clock.start(); };
    otak::BoardState& board = probe.inGame.gameBoard;

    std::vector<double> toPress[Kinds], toMove[Kinds];
    // The seed fixes both the pattern and the random moves of a game, and 4000 games bound the
    // search when a kind stays rare.
    for (int seed = 0; seed < 4000; ++seed) {
        if (int(toMove[OneMove].size()) >= options.samples && int(toMove[OneLanding].size()) >= options.samples) break;
        std::mt19937 rng(seed);
        probe.inGame.corakIndex = seed % otak::kPatternCount;
        form->StartGame(false);
        // The engine plays both sides until the player's move can leave the computer a turn of
        // a kind still wanted; the player makes it by mouse.
        int wanted = -1, entry = -1;
        while (!session::isOver(board[otak::stage]) && wanted == -1) {
            if (board[otak::sideToMove] == 1 && board[otak::stage] == otak::KasMove) {
                const otak::MoveList& list = otak::movesOf(board);
                for (int e = 0; e < list.entryCount && wanted == -1; ++e) {
                    const int kind = kindOf(replyList(board, e));
                    // A kind that has its samples is passed over, so play goes on towards the one
                    // still short.
                    if (kind >= 0 && int(toMove[kind].size()) < options.samples) {
                        wanted = kind;
                        entry = e;
                    }
                }
                if (wanted != -1) break;
            }
            probe.game.UnmarkAll();
            testboard::randomWholeMove(board, probe.inGame.record, rng);
        }
        if (wanted == -1) continue;
        // The engine's moves were written straight to the board, so the window is brought up to
        // date before the mouse acts on it.
        probe.show(session::BoardChanged | session::ScoreChanged | session::FirstCapture);
        const int before = probe.game.record().moveCount;
        const std::string trouble = mouse.playHumanMove(entry);
        if (!trouble.empty() || probe.game.record().moveCount != before + 1) {
            std::fprintf(stderr, "measure: the player's move went wrong: %s\n", trouble.c_str());
            continue;
        }
        double pressed = -1;
        // Two more moves on record are the player's and the computer's; animPhase 0 adds that the
        // gesture is over.
        const bool made = QTest::qWaitFor(
            [&] {
                // Keeps the first poll that finds the glide begun, so the figure is only as fine
                // as the polling.
                if (pressed < 0 && probe.inGame.animPhase >= session::Gliding) pressed = clock.nsecsElapsed() / 1e6;
                return probe.game.record().moveCount == before + 2 && probe.inGame.animPhase == 0;
            },
            30000);
        const double ms = clock.nsecsElapsed() / 1e6;
        if (!made) {
            std::fprintf(stderr, "measure: the computer's move never came\n");
            continue;
        }
        if (pressed < 0) pressed = ms;  // pressed, carried and let go in one step
        toPress[wanted].push_back(pressed);
        toMove[wanted].push_back(ms);
        std::printf("measure: %s (%d entries): release to the computer's press %.0f ms, to its move made %.0f ms\n",
                    kKindNames[wanted], wanted == OneMove ? 1 : 2, pressed, ms);
    }
    int status = 0;
    for (int kind = 0; kind < Kinds; ++kind) {
        if (toMove[kind].empty()) {
            std::printf("measure: %s: no position found\n", kKindNames[kind]);
            status = 1;
            continue;
        }
        std::printf("measure: %s: %d turns, median release to press %.0f ms, to the move made %.0f ms\n",
                    kKindNames[kind], int(toMove[kind].size()), median(toPress[kind]), median(toMove[kind]));
    }
    delete form;
    return status;
}

}  // namespace measure
