// The main window: the board, the score and options panels beside it, the main menu and the
// status line. It shows a game and plays none itself: the game in progress (the position,
// the score, the hand, the computer's turn, the demo) is the session's Game, and each of the
// window's handlers turns a widget's event into a call of the Game and then shows what that
// call changed. The board's pictures are the board view's.
//
// Controls are public, as the window definitions publish them; the fields are the window's
// own, and tests reach them through TForm1Probe.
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
#include <optional>
#include <vector>

#include "otak.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/paintbox.h"
#include "platform/questionbox.h"
#include "platform/timer.h"
#include "render/sprites.h"
#include "session/game.h"
#include "window/boardnews.h"
#include "window/boardview.h"
#include "window/settings.h"
#include "window/thinkingbridge.h"
#include "window/tracememo.h"

class QAccessibleEvent;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TFlashForm;
class TCikgu;
class TPenyumbangForm;
class TRekodForm;
class TKeputusanForm;

class TForm1 : public QMainWindow {
    Q_OBJECT
    friend struct TForm1Probe;

public:
    // Runs the whole start-up: language question, layout, pictures, themes, first game and
    // the splash time. The computer thinks with a search made as `search` says.
    explicit TForm1(QWidget* owner = nullptr, const otak::SearchOptions& search = {});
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

    // The built-in board picture, piece sheet and guide marks (Format_RGB32), and the same
    // drawn at 2x for screens of a higher pixel ratio.
    QImage RBBackButang;
    QImage RBPieceButang;
    QImage guideImage;
    QImage RBBackButang2x;
    QImage RBPieceButang2x;
    QImage guideImage2x;

    // 50 ms heartbeat: the computer's gesture, the demo's pace, the pondering highlight.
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
    // Two people at one board (New Game), and a hint for the player (Help, key H).
    plat::MenuItem* DuaPemainMenu = nullptr;
    plat::MenuItem* PetunjukMenu = nullptr;

    // ---- Board input ---------------------------------------------------------------
    // The point of a cell on the board display.
    QPoint CellToPixel(int cell) const;
    // The board's mouse events, turned into the game's gestures at the same points. Only the
    // left button presses and releases; shift keys are not looked at.
    void BoardDisplayMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BoardDisplayMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void BoardDisplayMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BoardDisplayClick(QObject* Sender);
    // What the piece or kas at (x, y) is, in the interface language, over the square of its
    // picture; no text over an empty point or off the points.
    plat::PaintBox::Tip BoardToolTip(int x, int y) const;
    // The board for a screen reader (boardaccess.cpp): what the point `cell` is called there,
    // the point and the tooltip's words ("empty" where there are none) followed by what the
    // board shows of it: lit, what Return there (or letting go of the piece or kas held over
    // it) would capture, the computer's last move, the hint. Picked out: lit or part of the
    // hint. The cursor's point is the table's focused cell.
    QString BoardCellName(int cell) const;
    bool BoardCellPicked(int cell) const;
    int BoardCursorCell() const { return game.cursorCell(); }
    // What the board tells a screen reader is heard here too, for tests: Qt passes nothing on
    // while no screen reader is active, as on the offscreen platform.
    std::function<void(const QAccessibleEvent&)> boardNewsHeard;
    // The news at the front of the cursor's cell's name while it is told (boardnews.h), with
    // a space after it; nothing at other cells, away from the board or once a key has moved on.
    QString BoardCellNews(int cell) const;
    // In the Help menu after the record, before Show Possible Moves: Repeat Last News (F6) and
    // Read Score (F7), told the same way.
    plat::MenuItem* UlangMenu = nullptr;
    plat::MenuItem* MarkahMenu = nullptr;

    // ---- Games and scoreboard ------------------------------------------------------
    void StartGame(bool resetScores);
    void UpdateScoreboard();
    // After a move: the scoreboard, and the computer's choice started when it is to move.
    void HandOffTurn();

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
    void DuaPemainMenuClick(QObject* Sender);
    void PetunjukMenuClick(QObject* Sender);

    // ---- Games kept in files (gamefiles.cpp) ------------------------------------------
    // At the end of the New Game menu: Open (Ctrl+O), Save (Ctrl+S), Save As (Ctrl+Shift+S).
    plat::MenuItem* BukaMenu = nullptr;
    plat::MenuItem* SimpanMenu = nullptr;
    plat::MenuItem* SimpanSebagaiMenu = nullptr;
    void BukaMenuClick(QObject* Sender);
    void SimpanMenuClick(QObject* Sender);
    void SimpanSebagaiMenuClick(QObject* Sender);
    // The game of the file at `path` in place of the one on the board, as Open does once its
    // dialog is answered and the program does with a file named on its command line. False,
    // with a box in the interface language that says why, when the file cannot be read or
    // played: the game on the board then goes on as it was.
    bool OpenGameFile(const QString& path);
    // The game on the board written whole to `path`, as Save As does. False, with a box that
    // says why, when it cannot be: whatever file was there stays as it was.
    bool SaveGameFile(const QString& path);
    // The file the game on the board was last saved to or opened from; empty for a game never
    // kept.
    const QString& GameFilePath() const { return gameFilePath; }

    // ---- The game's record window (recordlink.cpp) -------------------------------------
    // At the end of the Help menu: the record window, which the main window owns for its
    // whole life (it reads the game this window owns, and its review ends with it).
    plat::MenuItem* RekodMenu = nullptr;
    void RekodMenuClick(QObject* Sender);
    TRekodForm* recordWindow() const { return recordForm.get(); }
    // The band over the board that says a past position is shown; hidden with the live game.
    QLabel* pastBand = nullptr;
    // The board shows a past position from the record window: it takes no move meanwhile.
    bool ShowingPast() const;
    // The position the board shows: the past one, or the game's.
    const otak::BoardState& ShownPosition() const;

    // ---- Heartbeat, help and the other windows --------------------------------------
    void TimerTimer(QObject* Sender);
    void AppIdle(QObject* Sender, bool& Done);
    void DemoGameClick(QObject* Sender);
    bool AppHelp(plat::HelpCommand Command, const QString& Data, bool& CallHelp);
    void ReadPDFClick(QObject* Sender);
    void PerihalMenuClick(QObject* Sender);
    void PenyumbangMenuClick(QObject* Sender);
    // Shows and hides the teacher window with the menu item's check mark.
    void JumpaCikguClick(QObject* Sender);
    // Connects the teacher window and the credits window, once they exist (the process
    // entry makes them, and they outlive the main window): the teacher follows the game, the
    // credits' hot spots switch the replies.
    void AttachTeacher(TCikgu* teacher);
    void AttachCredits(TPenyumbangForm* form);

    // ---- Languages and the status line ----------------------------------------------
    void ApplyEnglishCaptions();
    // The member of a Malay and English pair that the interface language picks.
    QString Say(const char* malay, const char* english) const;
    // What the status line says of the game at this moment, in the interface language.
    QString StatusText() const;
    void UpdateStatusLine();

    // ---- Author keys ---------------------------------------------------------------
    // Every character typed anywhere in the window, before its controls see it: Ctrl+A,
    // Ctrl+C, Ctrl+D and Ctrl+E arrive as 1, 3, 4 and 5.
    void FormKeyPress(QObject* Sender, char& Key);

    // ---- Board painter and themes ----------------------------------------------------
    void BoardDisplayPaint(QObject* Sender);
    void patternIconPaint(QObject* Sender);
    void discoverThemes();
    // One radio item for a theme under both theme submenus (tag -1: the built-in theme).
    void AddThemeItems(const QString& caption, int tag);
    void permataMenuClick(QObject* Sender);
    void pieceThemeClick(QObject* Sender);

    void FormClose(QObject* Sender, plat::CloseAction& Action);

    // ---- The column and row numbers around the board (numbersmenu.cpp) -----------------
    // At the end of the Theme menu, ticked while the board shows its column and row numbers,
    // as it does from the start.
    plat::MenuItem* NomborMenu = nullptr;
    void NomborMenuClick(QObject* Sender);
    // Shows or hides the numbers, ticks the item to say so and remembers it.
    void ShowBoardNumbers(bool shown);

    // ---- Before a game is lost, and when it ends (asking.cpp, following.cpp) ---------------
    // At the top of the New Game menu, Ctrl+N: a new game against the opponent last chosen
    // (or of two players), whose name the caption gives. The score cards stay, as Play Again
    // keeps them; from the demo, that opponent is chosen again.
    plat::MenuItem* MainBaruMenu = nullptr;
    void MainBaruMenuClick(QObject* Sender);
    // Asked from outside to end (a signal, the window manager's close while a box is up): the
    // window closes at once and asks nothing, even while its own question is up.
    void EndNow();
    // The result summary shown when a game ends; the window owns it.
    TKeputusanForm* resultWindow() const { return resultForm; }

    // The process is ending by a way that passes the window by: the computer's search and the
    // review's stop now, and their workers report nothing more.
    void StopThinking();
    // The same asked from a path that must not wait for it (a fatal error, whose message may
    // come from the search's own thread).
    void AskToStopThinking();

    // ---- Settings remembered between starts (preferences.cpp) ----------------------------
    // The same start-up with the settings kept in `settingsFile`: the process entry passes
    // prefs::desktopSettingsFile(); a window made without one (the constructor above) starts
    // with the defaults and writes nothing.
    TForm1(QWidget* owner, const otak::SearchOptions& search, const QString& settingsFile);
    // The settings as they stand: read at start-up, then as the menus and options change them.
    const prefs::Preferences& Preferences() const { return preferences; }
    // Changes the settings and writes them at once, e.g. from an option's menu item:
    //   Remember([on](prefs::Preferences& p) { p.showCoordinates = on; });
    void Remember(const std::function<void(prefs::Preferences&)>& change);

    // ---- Switching the language (language.cpp) -------------------------------------------
    // The interface language from now on, as the menu's item switches it: every caption, the
    // status line, the teacher, the record window and the words composed later follow.
    void SwitchLanguage(bool malay);
    bool Melayu() const { return melayu; }
    // A menu item whose caption follows the language: set now, and again at every switch.
    // An ampersand in each caption marks its mnemonic letter.
    void Caption(plat::MenuItem* item, const char* malay, const char* english);
    // Runs `apply` now and again after every switch of the language: for texts other than
    // menu captions (labels, buttons, titles) that a part of the window composes once.
    void FollowLanguage(std::function<void()> apply);
    // At the end of the Theme menu: the Language submenu, an item for each language.
    plat::MenuItem* BahasaMenu = nullptr;
    plat::MenuItem* BahasaMelayu = nullptr;
    plat::MenuItem* BahasaEnglish = nullptr;

    // ---- The pace of the computer's gesture, and the demo's pause (pacemenu.cpp) ---------
    // The Theme menu's Animation Speed submenu (Normal, Faster, Instant), remembered; and at
    // the end of the New Game menu Pause Demo (key P), ticked while the demo is held.
    plat::MenuItem* LajuMenu = nullptr;
    plat::MenuItem* LajuBiasa = nullptr;
    plat::MenuItem* LajuLebih = nullptr;
    plat::MenuItem* LajuSerta = nullptr;
    plat::MenuItem* JedaMenu = nullptr;
    void SetPace(session::Pace pace);
    void JedaMenuClick(QObject* Sender);

    // ---- The possible moves on the board (possiblemoves.cpp) -----------------------------
    // At the end of the Help menu, off until ticked and remembered between starts: the board
    // marks the moves the engine lists for the player (window/movehelp.h).
    plat::MenuItem* GerakBolehMenu = nullptr;
    void GerakBolehMenuClick(QObject* Sender);
    void ShowPossibleMoves(bool shown);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Key presses on their way to any control of this window, and whatever takes the pointer
    // away from the board (a box, a menu, another window).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ThinkingBridge;

    // Shows what a call of the game changed: labels, panels, the teacher, the board.
    void Show(session::Changes changes);
    // The window's part of a new game: caption, pattern picture, panels, cards, options.
    void ShowNewGame();
    void ShowScore();
    // A box or menu is about to take the pointer: nothing stays in the player's hand.
    void SettleForBox();
    // The computer's choice `job` has been made on the worker thread.
    void ComputerChoiceReady(unsigned job);
    // The trace of choice `job` has changed while it is still being thought.
    void ShowThinkingTrace(unsigned job, const QString& text);
    void ChooseOpponent(int level);
    // The persona of the opponent chosen from the menu.
    QString ComputerName() const;
    // The teacher's words and highlighting for the position and gesture at this moment.
    void refreshTeacher();

    // The menus' mnemonics in the interface language, the undo and quit items, the
    // shortcuts, and the buttons that a click leaves without the keyboard's focus.
    void SetUpKeyboard();
    // The New Game item (Ctrl+N) starts a game against the opponent at `level`, or of two
    // players at -1.
    void ShowNewGameShortcut(int level);
    // The undo button is there to be used: from the game's first capture on, outside the demo.
    bool UndoAvailable() const;
    void ConnectBoardInput();
    // The board's keys: the arrows, Return, Space and Escape at the cursor. True when the key
    // was the board's.
    bool BoardKeyPress(const QKeyEvent& event);
    // What the cursor's point is, for a screen reader: the board tooltip's words. The cursor
    // moved, its cell takes the focus; it stayed, its cell's name is told again if it changed.
    void DescribeCursor();
    int describedCell = -1;  // the cursor's point last told
    // The game's news for a screen reader (boardnews.cpp): the Help menu's two items; what is
    // new since the last look told on the board; a refusal of the key just pressed told; the
    // words told at the cursor's cell while the board has the keyboard.
    void SetUpBoardNews();
    void FollowBoardNews();
    void TellRefusal();
    void TellOnBoard(const QString& words);
    QString ScoreWords() const;
    boardnews::Seen newsSeen;
    QString boardNews;  // at the front of the cursor's cell's name until the board's next key
    QString newsSaid;   // the last news, for F6
    // The board's table (boardaccess.h) in place of a plain widget's interface.
    void SetUpBoardAccess();
    // True while the heartbeat must wait: a modal box is up, or a step is already under way.
    // Once it may go on, the phase under way resumes where it stood.
    bool WaitingForBox(std::int32_t now);
    // The board on the clipboard, as a diagram (Ctrl+C, Ctrl+E with the pattern's name as
    // its title) or as shown (Ctrl+D): an SVG picture and a PNG one in a single offer.
    void CopyBoardPicture(char Key);
    void DrawBoardPicture(QPainter& painter, char Key);

    void CreateControls();
    void CreateMenu();
    // The numbers' item, after the theme submenus.
    void SetUpBoardNumbers();
    // The possible moves' item, at the end of the Help menu.
    void SetUpPossibleMoves();
    void CreateStatusLine();
    void LoadBuiltInPictures();
    void DisableMissingManual();
    void WaitForSplashTime();
    // Lays the window out for the board's cell size.
    void LayOut();
    // Fixes the client area's size; the window around it follows.
    void SetClientSize(int width, int height);

    // The computer's news comes through the bridge, so it is made before the game.
    ThinkingBridge thinkingBridge{*this};
    session::Game game;
    BoardView boardView;
    // The theme's pieces and board as 1x sprite data: what the board view's pictures at ratio
    // 1 are made to match.
    render::SpriteSheet spriteSheet;

    TFlashForm* flashForm = nullptr;  // splash, language question and about box
    bool melayu = false;              // the user chose Malay at start-up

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
    // The teacher and credits windows, once attached.
    QPointer<TCikgu> cikgu;
    QPointer<TPenyumbangForm> credits;
    // The teacher's refresh of its text and marks, attached once that window exists; the
    // heartbeat runs it while guided play (JumpaCikgu) is checked.
    std::function<void()> cikguRefresh;

    // The computer's trace goes here, into Memo.
    MemoTrace memoTrace;

    bool shownOnce = false;
    // The key press last previewed and the control it was last delivered to: a press that
    // a control leaves to its parent comes by again and is not previewed twice.
    const QEvent* previewedKey = nullptr;
    QPointer<QWidget> previewedReceiver;

    // The game files' menu items; the title, which names the game's file; the file dialog,
    // the desktop's own, which answers a path or nothing.
    void SetUpGameFiles();
    void ShowTitle();
    QString AskGameFile(bool saving);
    QString gameFilePath;  // absolute; empty until the game is saved or opened
    QString gameFolder;    // where the file dialogs open

    // The record window's part: made after the keyboard's set-up, told of every change the
    // window shows, and the board's keys while a past position is shown (the arrows, Home
    // and End browse; the rest do nothing).
    void SetUpRecord();
    void FollowRecord(session::Changes changes);
    void ShowPastBand();
    void PaintShownBoard();
    bool PastKeyPress(const QKeyEvent& event);
    // Declared after the game, so that it goes first; deleted where its type is known.
    struct RecordFormDeleter {
        void operator()(TRekodForm* form) const;
    };
    std::unique_ptr<TRekodForm, RecordFormDeleter> recordForm;

    // Nothing thrown away without a word (asking.cpp). What a change would lose: the game
    // under way (from its first move until it is over, unless kept in its file as it stands)
    // and, for a change that starts the score cards again, what they hold.
    enum class Losing { NewGame, NewSeries, Opening, Quitting };
    void SetUpAsking();
    bool GameAtStake() const;
    bool CardsAtStake() const;
    // The game as it was last saved or opened.
    void NoteGameKept();
    // True when the change may go on: nothing would be lost, or the player saved first or
    // chose to go on. `asked` is the question's own sentence.
    bool MayLose(Losing losing, const QString& asked);
    bool SaveBeforeLosing();
    plat::Reply Ask(const plat::Question& question);
    // Each way of losing a game, asked as it is put to the player; false: it does not go on.
    bool MayChooseOpponent(int level);  // -1: two players
    bool MayStartDemo();
    bool MayStartAgain();
    bool MayChoosePattern(int index);
    bool MayChooseOpeningRule(int rule);
    bool MayOpenAnother();
    bool MayClose();
    QString OpponentWords(int level) const;
    void ShowNewGameItem(int level);
    // Tests answer the questions here instead of the box; empty: the box.
    std::function<plat::Reply(const plat::Question&)> questionAnswer;
    std::optional<otak::GameRecord> keptRecord;
    int newGameLevel = 1;       // the New Game item's opponent; -1 two players
    bool endRequested = false;  // EndNow: no question any more
    bool closing = false;       // the window has accepted its close

    // What follows every change of the game (following.cpp): the pointer's point told to the
    // game again, the player's pattern, mode and theme back after the demo, and the result
    // summary. FollowGame returns what telling the pointer's point changed.
    session::Changes FollowGame(session::Changes changes);
    void FollowResult(session::Changes changes);
    // The summary of the game as it ended, in the language of the moment.
    void ShowResult();
    void NoteBoardPointer(int x, int y);
    void NotePlayersTheme();
    void GiveBackAfterDemo();
    void SetUpResult();
    QPoint boardPointer{-1, -1};  // the pointer's last point on the board
    bool demoShown = false;
    int playerBoardTheme = -1, playerPieceTheme = -1;  // their items' places in the theme menus
    TKeputusanForm* resultForm = nullptr;

    // The settings (preferences.cpp): the file they are kept in (empty: none), and what they
    // say now. Restored at start-up once the menus exist; saved as they change.
    QString settingsFile;
    prefs::Preferences preferences;
    bool restored = false;  // the start-up has put the settings back: choices are remembered now
    void RestorePreferences();
    // The menus of the language, the pace and the demo's pause, after the record window's.
    void SetUpLanguageMenu();
    void SetUpPace();
    // The players' names on the score cards and the first-move button, for the game on show.
    void ShowPlayerNames();
    // The board and piece themes chosen, by their items' tags (-1 the built-in theme); the
    // demo's cycling through the board themes is not remembered.
    static constexpr int kUnchangedTheme = -2;
    void RememberTheme(int boardTag, int pieceTag);
    bool themeCycling = false;
    // The items whose captions follow the language, and the other texts that do.
    struct FollowedCaption {
        plat::MenuItem* item;
        const char* malay;
        const char* english;
    };
    std::vector<FollowedCaption> followedCaptions;
    std::vector<std::function<void()>> languageFollowers;
};
