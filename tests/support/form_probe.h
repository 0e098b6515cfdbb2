// The one way for tests and measuring tools into the main window's own fields: the game it
// shows (and, through the game's own probe, that game's fields), the board view's pictures,
// and the windows and hooks the window keeps.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "tests/support/game_probe.h"
#include "window/gui.h"

struct TForm1Probe {
    explicit TForm1Probe(TForm1& form);

    // Waits until the computer's choice in progress is made, and hands it to the window as
    // the event from the worker would; nothing when the computer is not thinking. The
    // window's own event for that choice, when it comes, then finds nothing to do.
    void awaitReply();
    // Shows what a change made directly through the game changed, as the window's handlers do.
    void show(session::Changes changes);

    TForm1& form;
    session::Game& game;        // the game the window shows
    session::GameProbe inGame;  // that game's own fields
    BoardView& boardView;
    QImage& boardBitmap;  // the board view's pictures
    QImage& frontBitmap;
    bool& fullRedraw;  // the next paint starts from the background
    TFlashForm*& flashForm;
    bool& melayu;
    QStringList& themePiecePaths;
    QStringList& themeBoardPaths;
    std::int32_t& splashMark;
    QPlainTextEdit*& cikguSays;
    std::function<void()>& cikguRefresh;
    MemoTrace& memoTrace;
    render::SpriteSheet& spriteSheet;  // the theme's 1x sprite data
    QPointer<TCikgu>& cikgu;           // the teacher and credits windows, once attached
    QPointer<TPenyumbangForm>& credits;
    // The questions before a game is lost answered here instead of in their box; empty: the
    // box comes up.
    std::function<plat::Reply(const plat::Question&)>& questionAnswer;
};
