// The main window: the board, the score and options panels beside it, the main menu, the
// status line, and every field that the window's parts share (the game in progress, the
// running score, the drag and animation state, the off-screen pictures of the board).
//
// The rules of a session (the score, the hand-off, the computer's gesture in time, the
// demo's next game, the board's geometry, the computer thinking on a thread of its own) are
// the session library's; this window shows them and drives them from its widgets. Controls
// are public, as the window definitions publish them; the fields are the window's own, and
// tests reach them through TForm1Probe.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "otak.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/paintbox.h"
#include "platform/timer.h"
#include "session/scoreboard.h"
#include "window/tracememo.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TFlashForm;
class ThinkingBridge;
namespace session {
class Thinker;
}

// The piece in the human's hand, drawn over the board while it is dragged.
struct DragState {
    std::int32_t heldCell = 0;  // cell the piece was taken from; -1 when nothing is held
    std::int32_t heldCode = 0;  // picture drawn for it: DraggedKasSide0 or DraggedKasSide1
    std::int32_t centreX = 0;   // pixel point at which its centre is drawn
    std::int32_t centreY = 0;
    std::int32_t offsetX = 0;  // the cell's point minus the pointer at the press
    std::int32_t offsetY = 0;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
    friend struct TForm1Probe;

public:
    // Runs the whole start-up: language question, layout, pictures, themes, first game and
    // the splash time.
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- Controls ------------------------------------------------------------------
    QWidget* client = nullptr;  // the client area below the menu bar
    plat::PaintBox* BoardDisplay = nullptr;

    plat::Panel* scorePanel = nullptr;
    QGroupBox* computerCard = nullptr;
    QLabel* computerWin = nullptr;
    QLabel* computerTotalEat = nullptr;
    QGroupBox* humanCard = nullptr;
    QLabel* humanWin = nullptr;
    QLabel* humanTotalEat = nullptr;
    QGroupBox* gameCard = nullptr;
    QLabel* gameResult = nullptr;
    plat::Button* sintakButton = nullptr;
    QLabel* SintakNote = nullptr;
    plat::Button* mainLagiButton = nullptr;

    plat::Panel* modePanel = nullptr;
    QGroupBox* GerakAwalBox = nullptr;
    QRadioButton* RimbulEmas = nullptr;
    QRadioButton* RimbulAsli = nullptr;
    QGroupBox* pilihKasKad = nullptr;
    QRadioButton* mainSorongButton = nullptr;
    QRadioButton* mainLompatButton = nullptr;
    QLabel* CorakLabel = nullptr;
    plat::PaintBox* patternIcon = nullptr;
    QFrame* Bevel1 = nullptr;
    plat::ListBox* corakListBox = nullptr;
    plat::Button* computerPlayButton = nullptr;
    plat::Panel* BetaSticker = nullptr;

    QPlainTextEdit* Memo = nullptr;  // the computer's search trace, hidden
    QLabel* statusLine = nullptr;    // at the foot of the window: what the game waits for

    // The built-in board picture, piece sheet and guide marks (Format_RGB32).
    QImage RBBackButang;
    QImage RBPieceButang;
    QImage guideImage;

    // 50 ms heartbeat; its Tag is the highlight step counter.
    plat::Timer* Timer = nullptr;

    // ---- Main menu -----------------------------------------------------------------
    plat::MainMenu* MainMenu = nullptr;
    plat::MenuItem* NewGame = nullptr;
    plat::MenuItem* Cakoi = nullptr;
    plat::MenuItem* Novice = nullptr;
    plat::MenuItem* Master = nullptr;
    plat::MenuItem* GrandMaster = nullptr;
    plat::MenuItem* DemoGame = nullptr;
    plat::MenuItem* NewTheme = nullptr;
    plat::MenuItem* BoardTheme = nullptr;
    plat::MenuItem* PieceTheme = nullptr;
    plat::MenuItem* HelpMenu = nullptr;
    plat::MenuItem* JumpaCikgu = nullptr;
    plat::MenuItem* ReadPDF = nullptr;
    plat::MenuItem* PenyumbangMenu = nullptr;
    plat::MenuItem* PerihalMenu = nullptr;
    // Added for the keyboard, at the end of NewGame: undo (as sintakButton) and quit.
    plat::MenuItem* SintakMenu = nullptr;
    plat::MenuItem* KeluarMenu = nullptr;

private:
    // ---- Persistent fields ---------------------------------------------------------
    QString computerName;                                     // persona of the current opponent
    int corakIndex = 0;                                       // current pattern in the catalogue, from 0
    otak::BoardState* gameBoard = nullptr;                    // the game position; empty until set up
    plat::Canvas* targetCanvas = nullptr;                     // where sprites and lines are drawn now
    QImage boardBitmap;                                       // background plus every cell's picture
    QImage frontBitmap;                                       // boardBitmap plus the dragged piece; shown
    bool fullRedraw = false;                                  // the next paint starts from the background
    std::array<std::int32_t, otak::kCellCount> drawnCodes{};  // code last drawn per cell
    int cellSize = 0;                                         // pixels between neighbouring points: 44 or 40
    bool demoRunning = false;                                 // the computer plays both sides
    // The running score and the undo count: the window's names for the session's fields.
    session::Scoreboard scoreboard;
    int& sintakCount = scoreboard.sintakCount;  // undos since the game began
    int& computerTotal = scoreboard.computerTotal;
    int& humanTotal = scoreboard.humanTotal;
    int& savedComputerTotal = scoreboard.savedComputerTotal;
    int& savedHumanTotal = scoreboard.savedHumanTotal;
    int& computerWins = scoreboard.computerWins;
    int& humanWins = scoreboard.humanWins;
    int& savedComputerWins = scoreboard.savedComputerWins;
    int& savedHumanWins = scoreboard.savedHumanWins;
    int dropCell = 0;             // landing of a piece dragged in a kas selection
    std::int32_t liftedCode = 0;  // code of that piece's own cell
    int selectedMove = 0;         // list entry designated by the gesture, or -1
    DragState dragged;
    TFlashForm* flashForm = nullptr;  // splash, language question and about box
    bool melayu = false;              // the user chose Malay at start-up
    int timeMark = 0;                 // clock reading at which the current phase began
    int animPhase = 0;                // computer-move animation: 0 none, 1 press, 2 glide, 3 release
    int animFromX = 0, animFromY = 0, animToX = 0, animToY = 0;
    int glideLastX = 0, glideLastY = 0;
    // The heartbeat waits while a modal box is up (or while a step of its own is under way),
    // from this clock reading on.
    bool waitingForBox = false;
    std::int32_t waitStart = 0;
    bool stepping = false;

    // Theme files found at start-up, in discovery order (the tags of the theme items).
    QStringList themePiecePaths;
    QStringList themeBoardPaths;

    // Clock reading from which the splash stays up for at least 2 s.
    std::int32_t splashMark = 0;

    // The teacher window's text, attached once that window exists.
    QPlainTextEdit* cikguSays = nullptr;
    // The teacher's refresh of its text and marks, attached once that window exists; the
    // heartbeat runs it while guided play (JumpaCikgu) is checked.
    std::function<void()> cikguRefresh;

    // The computer's trace goes here, into Memo.
    MemoTrace memoTrace;

    // The computer's choice on the worker thread, and what brings its news to this thread.
    std::unique_ptr<ThinkingBridge> thinkingBridge;
    std::unique_ptr<session::Thinker> thinker;

public:
    // ---- Board geometry and highlighting -------------------------------------------
    QPoint CellToPixel(int cell) const;
    void MarkCell(int cell);
    void UnmarkCell(int cell);
    void MarkMove(int entry);
    void UnmarkAll();

    // ---- Board input ---------------------------------------------------------------
    // Real mouse events come with the board as sender; the animation drives the same
    // handlers with no sender. Shift keys are not looked at.
    static bool WithinRadius(int px, int py, int x, int y, int r);
    // The hit test: fills d with the cell whose point lies within 14 pixels of (x, y), or
    // leaves d.heldCell at -1.
    void PixelToCell(int x, int y, DragState& d) const;
    void BoardDisplayMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BoardDisplayMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void BoardDisplayMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BoardDisplayClick(QObject* Sender);
    // Stages played by clicking: opening columns and choices among alternative captures.
    void PointAtMove(int x, int y);
    void ChoosePointedMove();
    // Kas selection: a piece dragged sideways into the column emptied in the opening.
    void GrabPiece(int x, int y);
    void DragPiece(int x, int y);
    void DropPiece();
    // Kas move: the kas dragged along an empty line to a landing.
    void GrabKas(int x, int y);
    void DragKas(int x, int y);
    void DropKas();

    // ---- Board tooltips ------------------------------------------------------------
    // What the piece or kas at (x, y) is, in the interface language, over the square of its
    // picture; no text over an empty point or off the points.
    plat::PaintBox::Tip BoardToolTip(int x, int y) const;

    // ---- Games and scoreboard ------------------------------------------------------
    void StartGame(bool resetScores);
    void UpdateScoreboard();
    // When the computer is to move, starts its choice on the worker thread; the animation
    // that plays it is set up once the choice arrives (ComputerChoiceReady).
    void HandOffTurn();
    // The computer's choice `job` has been made: it becomes the only entry of the game's
    // list and its animation is set up. A choice stopped or taken before is ignored.
    void ComputerChoiceReady(unsigned job);
    // Before anything changes the game: the computer's choice in progress is stopped and
    // discarded, its animation and any piece in the hand end, and no mark is left. True
    // when the computer's turn was under way (thinking or animating).
    bool SettleBeforeChange();
    // The computer is choosing its move on the worker thread.
    bool ComputerThinking() const;

    void CakoiClick(QObject* Sender);
    void NoviceClick(QObject* Sender);
    void MasterClick(QObject* Sender);
    void GrandMasterClick(QObject* Sender);
    void mainLagiButtonClick(QObject* Sender);
    void computerPlayButtonClick(QObject* Sender);
    void RimbulEmasClick(QObject* Sender);
    void RimbulAsliClick(QObject* Sender);
    void mainSorongButtonClick(QObject* Sender);
    void corakListBoxClick(QObject* Sender);
    void sintakButtonClick(QObject* Sender);

    // ---- Heartbeat and application hooks -------------------------------------------
    void TimerTimer(QObject* Sender);
    void AppIdle(QObject* Sender, bool& Done);
    void DemoGameClick(QObject* Sender);
    // The credits window's replies switch; without a credits window the computer replies.
    bool ComputerReplies() const;
    bool AppHelp(plat::HelpCommand Command, const QString& Data, bool& CallHelp);
    void ReadPDFClick(QObject* Sender);
    void PerihalMenuClick(QObject* Sender);
    void PenyumbangMenuClick(QObject* Sender);

    // ---- Languages -----------------------------------------------------------------
    void ApplyEnglishCaptions();
    // The member of a Malay and English pair that the interface language picks.
    QString Say(const char* malay, const char* english) const;

    // ---- Status line ---------------------------------------------------------------
    // What the status line says of the game at this moment, in the interface language.
    QString StatusText() const;
    // Puts the status line, and the tool tip of the round's score, up to date.
    void UpdateStatusLine();

    // ---- Keyboard ------------------------------------------------------------------
    // The undo button is there to be used: from the game's first capture on, outside the demo.
    bool UndoAvailable() const;

    // ---- Guided play ---------------------------------------------------------------
    // Shows and hides the teacher window with the menu item's check mark.
    void JumpaCikguClick(QObject* Sender);
    // The teacher's words and highlighting for the position and gesture at this moment.
    void refreshTeacher();
    // Connects the teacher window (Cikgu), once it exists, to the hand-off and the heartbeat.
    void AttachTeacher();

    // ---- Author keys ---------------------------------------------------------------
    // Every character typed anywhere in the window, before its controls see it (which they
    // still do): Ctrl+A, Ctrl+C, Ctrl+D and Ctrl+E arrive as 1, 3, 4 and 5.
    void FormKeyPress(QObject* Sender, char& Key);
    // The board on the clipboard, as a diagram (Ctrl+C, Ctrl+E with the pattern's name as
    // its title) or as shown (Ctrl+D): an SVG picture and a PNG one in a single offer.
    void CopyBoardPicture(char Key);

    // ---- Board painter -------------------------------------------------------------
    void BoardDisplayPaint(QObject* Sender);
    void drawCellSprite(int code, int x, int y, bool restoreBackground);
    void patternIconPaint(QObject* Sender);
    void drawBoardLines();

    // ---- Themes --------------------------------------------------------------------
    void discoverThemes();
    // One radio item for a theme under both theme submenus (tag -1: the built-in theme).
    void AddThemeItems(const QString& caption, int tag);
    void permataMenuClick(QObject* Sender);
    void pieceThemeClick(QObject* Sender);

    // ---- Window --------------------------------------------------------------------
    void FormClose(QObject* Sender, plat::CloseAction& Action);
    // Lays the window out for the current cellSize.
    void LayOut();
    // Fixes the client area's size; the window around it follows.
    void SetClientSize(int width, int height);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The keyboard preview: key presses on their way to any control of this window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ThinkingBridge;
    // The trace of choice `job` has changed while it is still being thought.
    void ShowThinkingTrace(unsigned job, const QString& text);
    // Sets up the animation that plays the game list's only entry, the computer's choice.
    void AnimateComputerMove();
    // An opponent from the New Game menu: its level and persona, the demo ended, the score
    // from zero.
    void ChooseOpponent(int level);
    // The persona playing at a level: "Cakoi", "Ambuyat", "Belacan" or "Cincaluk".
    static QString PersonaName(int level);

    // The menus' mnemonics in the interface language, the undo and quit items, the
    // shortcuts, and the buttons that a click leaves without the keyboard's focus.
    void SetUpKeyboard();
    // Ctrl+N stands on the item of the opponent at `level`.
    void ShowNewGameShortcut(int level);

    // Connects the board's mouse events to their handlers, the paint box as their sender.
    void ConnectBoardInput();
    // True for an event of the player's own mouse while the computer thinks, while its move
    // is animated, or while the demo plays.
    bool IgnoredWhilePlaying(QObject* Sender) const;
    // True while the heartbeat must wait: a modal box is up, or a step is already under way.
    // Once it may go on, the phase under way resumes where it stood.
    bool WaitingForBox(std::int32_t now);
    void HeartbeatStep(std::int32_t now);
    // The parts of one heartbeat step; those returning bool return false when the step ends.
    void PressStep(std::int32_t now, std::int32_t stage);
    bool GlideStep(std::int32_t now, std::int32_t elapsed);
    void ReleaseStep(std::int32_t elapsed, std::int32_t stage);
    bool DemoStep(std::int32_t now, std::int32_t elapsed);
    void HighlightStep(std::int32_t now, std::int32_t elapsed, std::int32_t stage);
    void SetUpNextDemoGame();

    // Draws the picture of a copy key through targetCanvas.
    void DrawBoardPicture(char Key);

    void CreateControls();
    void CreateMenu();
    void CreateStatusLine();
    void CreateBoardBitmaps();
    void LoadBuiltInPictures();
    void DisableMissingManual();
    void WaitForSplashTime();

    std::unique_ptr<plat::Canvas> boardCanvas;
    std::unique_ptr<plat::Canvas> frontCanvas;
    QRect frontDragArea;              // where frontBitmap carries a dragged piece; empty: nowhere
    std::int32_t frontDragCode = -1;  // the code of the piece drawn there
    qint64 boardKey = 0;              // boardBitmap as the painter last left it
    qint64 frontKey = 0;              // frontBitmap as the painter last left it
    qint64 shownKey = 0;              // the display's pixels as the painter last left them
    bool shownOnce = false;
    // The key press last previewed and the control it was last delivered to: a press that
    // a control leaves to its parent comes by again and is not previewed twice.
    const QEvent* previewedKey = nullptr;
    QPointer<QWidget> previewedReceiver;
};
