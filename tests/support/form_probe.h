// The one way for tests and measuring tools into the main window's own fields: a probe
// that names them as the window does, and that waits for the computer's choice in progress.
#pragma once

#include <QImage>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

#include "window/gui.h"

struct TForm1Probe {
    explicit TForm1Probe(TForm1& form);

    // Waits until the computer's choice in progress is made, and hands it to the window as
    // the event from the worker would; nothing when the computer is not thinking. The
    // window's own event for that choice, when it comes, then finds nothing to do.
    void awaitReply();

    TForm1& form;
    QString& computerName;
    int& corakIndex;
    otak::BoardState*& gameBoard;
    plat::Canvas*& targetCanvas;
    QImage& boardBitmap;
    QImage& frontBitmap;
    bool& fullRedraw;
    std::array<std::int32_t, otak::kCellCount>& drawnCodes;
    int& cellSize;
    bool& demoRunning;
    int& sintakCount;
    int& computerTotal;
    int& humanTotal;
    int& savedComputerTotal;
    int& savedHumanTotal;
    int& computerWins;
    int& humanWins;
    int& savedComputerWins;
    int& savedHumanWins;
    session::GameResult& lastResult;  // how the game settled last came out
    int& dropCell;
    std::int32_t& liftedCode;
    int& selectedMove;
    DragState& dragged;
    TFlashForm*& flashForm;
    bool& melayu;
    int& timeMark;
    int& animPhase;
    int& animFromX;
    int& animFromY;
    int& animToX;
    int& animToY;
    int& glideLastX;
    int& glideLastY;
    QStringList& themePiecePaths;
    QStringList& themeBoardPaths;
    std::int32_t& splashMark;
    QPlainTextEdit*& cikguSays;
    std::function<void()>& cikguRefresh;
    MemoTrace& memoTrace;
};
