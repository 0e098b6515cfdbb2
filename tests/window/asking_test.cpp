// Nothing thrown away without a word, on the real window with real events: every way of
// losing a game (an opponent, Ctrl+N, two players, the demo, a pattern, an opening rule, Open,
// Ctrl+Q, the window's close) asks in a box while a game is under way, and says so when the
// score cards start again; nothing is asked when nothing would be lost. Each answer does what
// it says: Save keeps the game first (asking a name for a game never kept, and going on only
// once it is kept), Don't Save goes on, Cancel leaves everything as it was. The New Game item
// that Ctrl+N runs, named after its opponent; and the demo giving the player's pattern, mode
// and theme back when it ends.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <csignal>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "engine/gamefile.h"
#include "session/demo.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"
#include "window/endrequests.h"
#include "window/resultform.h"

namespace windowtest {
namespace {

// Acts once on the modal window of type Window named `name` (any name when empty) as soon as
// it is up, in whatever event loop runs meanwhile.
template <typename Window>
class WhenUp {
public:
    WhenUp(const char* name, std::function<void(Window*)> act) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, name, act] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible() || (*name && window->objectName() != name)) return;
            timer.stop();
            came = true;
            act(window);
        });
        timer.start();
    }
    bool came = false;

private:
    QTimer timer;
};

// The question box, as it was put, answered by a click on one of its buttons.
struct Asked {
    bool came = false;
    QString text, detail;
    QStringList buttons;  // their captions, mnemonics left out, in alphabetical order
};

class Asking : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        ASSERT_TRUE(files.isValid());
    }
    void TearDown() override {
        answer.reset();
        dialog.reset();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
        PlayTest::TearDown();
    }

    // The window up, its questions put in their real box.
    TForm1& startAsking(Answer language = Answer::English) {
        TForm1& w = startPlaying(language);
        window = &w;
        probe->questionAnswer = nullptr;
        activate();
        return w;
    }

    // The window active, as it is when the player types (the offscreen platform leaves that
    // to the test once another window, the result summary, has been up).
    void activate() {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The next question answered by a click on the button named `button`.
    void answerWith(const char* button) {
        asked = Asked{};
        answer = std::make_unique<WhenUp<QMessageBox>>("question", [this, button](QMessageBox* box) {
            asked.came = true;
            asked.text = box->text();
            asked.detail = box->informativeText();
            for (QAbstractButton* b : box->buttons()) asked.buttons << b->text().remove('&');
            asked.buttons.sort();
            auto* chosen = box->findChild<QPushButton*>(button);
            ASSERT_NE(chosen, nullptr) << button;
            QTest::mouseClick(chosen, Qt::LeftButton);
        });
    }

    // The file dialog that comes up next answered with `name` in the test's folder, or
    // cancelled with Escape when `name` is empty.
    void answerFileDialog(const QString& name) {
        dialogCame = false;
        dialog = std::make_unique<WhenUp<QFileDialog>>("", [this, name](QFileDialog* d) {
            dialogCame = true;
            if (name.isEmpty()) {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            d->setDirectory(files.path());
            // The dialog lists the folder on a thread of its own and then selects its own name
            // again: the name is typed after that.
            auto* model = d->findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            const int kept = static_cast<int>(QDir(files.path()).entryList(QDir::Files).size());
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const QModelIndex folder = model->index(files.path());
                return !model->canFetchMore(folder) && model->rowCount(folder) >= kept;
            }));
            QCoreApplication::processEvents();
            auto* field = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(field, nullptr);
            field->clear();
            QTest::keyClicks(field, name);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    void type(QKeyCombination key) {
        activate();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    // An item of the New Game menu chosen with the mouse, the menu opened from the menu bar.
    void chooseFromMenu(plat::MenuItem* item) {
        QMenuBar* bar = window->menuBar();
        QMenu* menu = window->NewGame->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->action()).center());
    }

    // The human's column and the computer's reply: a game under way.
    void playATurn() {
        playHumanMove(0);
        playOutAnimation();
    }

    // Both sides played straight through the engine to the end, and settled: the score cards
    // hold the result.
    void finishGame() {
        probe->game.setComputerReplies(false);
        std::mt19937 rng(20270105);
        while (!session::isOver(board()[otak::stage])) engineMove(rng);
        probe->game.setComputerReplies(true);
        probe->show(probe->game.refreshScore() | session::FirstCapture | session::BoardChanged);
        ASSERT_EQ(board()[otak::stage], otak::Scored);
    }

    QString path(const QString& name) const { return files.filePath(name); }

    TForm1* window = nullptr;  // the window, also once the test has let go of it to close it
    QTemporaryDir files;
    std::unique_ptr<WhenUp<QMessageBox>> answer;
    std::unique_ptr<WhenUp<QFileDialog>> dialog;
    Asked asked;
    bool dialogCame = false;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// ---- Every way of losing a game ------------------------------------------------------------

enum class Before {
    Fresh,        // no move made yet
    UnderWay,     // a turn played
    Saved,        // a turn played, and the game saved since
    Finished,     // a game played to its end: the score cards hold its result
    DemoUnderWay  // the demo, a move of its game made
};
enum class Way { Opponent, CtrlN, TwoPlayers, Demo, Pattern, OpeningRule, Open, CtrlQ, CloseWindow };

struct Losing {
    const char* name;
    Before setup;
    Way way;
    const char* question;  // nullptr: nothing is asked
    bool gameLost = false;
    bool cardsLost = false;
};

void PrintTo(const Losing& l, std::ostream* out) { *out << l.name; }

constexpr const char* kGameSentence = "The game under way has not been saved, and is lost unless it is saved first.";
constexpr const char* kCardsSentence = "The score cards, with their wins and total captures, start again from zero.";

class EveryWayOfLosing : public Asking, public ::testing::WithParamInterface<Losing> {
protected:
    void reachBefore(Before setup) {
        switch (setup) {
        case Before::Fresh:
            return;
        case Before::UnderWay:
            playATurn();
            return;
        case Before::Saved:
            playATurn();
            ASSERT_TRUE(form->SaveGameFile(path("saved.rimbul")));
            return;
        case Before::Finished:
            finishGame();
            return;
        case Before::DemoUnderWay: {
            form->DemoGame->action()->trigger();
            std::mt19937 rng(3);
            engineMove(rng);
            return;
        }
        }
    }

    void take(Way way) {
        switch (way) {
        case Way::Opponent:
            chooseFromMenu(form->Cakoi);
            return;
        case Way::CtrlN:
            type(Qt::CTRL | Qt::Key_N);
            return;
        case Way::TwoPlayers:
            chooseFromMenu(form->DuaPemainMenu);
            return;
        case Way::Demo:
            chooseFromMenu(form->DemoGame);
            return;
        case Way::Pattern: {
            // The options stand beside the board until the game's first capture; shown here
            // as any other way to them would show them.
            form->modePanel->show();
            QListWidget* list = form->corakListBox;
            list->scrollToItem(list->item(5));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(5)).center());
            return;
        }
        case Way::OpeningRule:
            form->modePanel->show();
            QTest::mouseClick(form->RimbulAsli, Qt::LeftButton);
            return;
        case Way::Open:
            type(Qt::CTRL | Qt::Key_O);
            return;
        case Way::CtrlQ:
            type(Qt::CTRL | Qt::Key_Q);
            return;
        case Way::CloseWindow:
            // The window manager's close, as the title bar's button asks for it.
            window->windowHandle()->close();
            return;
        }
    }
};

// Each is answered Cancel, and the game stays as it was; where nothing is asked the change is
// made at once.
TEST_P(EveryWayOfLosing, AsksWhileSomethingWouldBeLostAndCancelLeavesTheGameAsItWas) {
    const Losing l = GetParam();
    startAsking();
    reachBefore(l.setup);
    const otak::GameRecord before = probe->game.record();
    const bool demo = probe->game.demoRunning();
    const int pattern = probe->game.corakIndex();
    const int listed = form->corakListBox->itemIndex();
    const bool quitting = l.way == Way::CtrlQ || l.way == Way::CloseWindow;
    answerWith("cancelButton");
    // An Open that goes on brings up its file dialog, cancelled here.
    if (l.way == Way::Open) answerFileDialog(QString());
    QPointer<TForm1> watched(form.get());
    if (quitting && !l.question) {
        // Closed, the window is deleted by the event loop.
        mouse.reset();
        probe.reset();
        form.release();
    }
    take(l.way);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(asked.came, l.question != nullptr) << asked.text.toStdString();
    if (!l.question) {
        if (quitting) {
            EXPECT_TRUE(watched.isNull()) << "the window closed and went";
            return;
        }
        if (l.way == Way::Open) {
            EXPECT_TRUE(dialogCame) << "the file dialog came";
            return;
        }
        EXPECT_EQ(probe->game.record().moveCount, 0) << "a new game";
        EXPECT_EQ(probe->game.demoRunning(), l.way == Way::Demo);
        return;
    }
    EXPECT_EQ(asked.text.toStdString(), l.question);
    EXPECT_EQ(asked.detail.contains(kGameSentence), l.gameLost) << asked.detail.toStdString();
    EXPECT_EQ(asked.detail.contains(kCardsSentence), l.cardsLost) << asked.detail.toStdString();
    const QStringList buttons = l.gameLost ? QStringList{"Cancel", "Don't Save", "Save"}
                                           : QStringList{"Cancel", l.way == Way::Open ? "Open" : "Start New Game"};
    EXPECT_EQ(asked.buttons, buttons);
    // Cancelled: everything as it was.
    ASSERT_FALSE(watched.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(dialogCame) << "no file dialog";
    EXPECT_TRUE(otak::sameGame(probe->game.record(), before));
    EXPECT_EQ(probe->game.demoRunning(), demo);
    EXPECT_EQ(probe->game.corakIndex(), pattern);
    EXPECT_EQ(form->corakListBox->itemIndex(), l.way == Way::Pattern ? pattern : listed)
        << "the list shows the game's pattern again";
    EXPECT_TRUE(form->RimbulEmas->isChecked()) << "the buttons show the game's rule again";
    EXPECT_EQ(probe->game.rules().openingRule, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Window, EveryWayOfLosing,
    ::testing::Values(
        // A game under way: every way asks, with Save.
        Losing{"UnderWayAnOpponent", Before::UnderWay, Way::Opponent, "Start a new game against Cakoi?", true},
        Losing{"UnderWayCtrlN", Before::UnderWay, Way::CtrlN, "Start a new game against Ambuyat?", true},
        Losing{"UnderWayTwoPlayers", Before::UnderWay, Way::TwoPlayers, "Start a new game for two players?", true},
        Losing{"UnderWayTheDemo", Before::UnderWay, Way::Demo, "Start the demo, the computer playing both sides?",
               true},
        Losing{"UnderWayAPattern", Before::UnderWay, Way::Pattern, "Start a new game on the pattern Bunga Bercucuk?",
               true},
        Losing{"UnderWayAnOpeningRule", Before::UnderWay, Way::OpeningRule, "Start a new game with Original Rimbul?",
               true},
        Losing{"UnderWayOpen", Before::UnderWay, Way::Open, "Open another game?", true},
        Losing{"UnderWayCtrlQ", Before::UnderWay, Way::CtrlQ, "Quit Rimbul?", true},
        Losing{"UnderWayTheWindowsClose", Before::UnderWay, Way::CloseWindow, "Quit Rimbul?", true},
        // A finished game: the ways that start the score cards again ask for them alone.
        Losing{"FinishedAnOpponent", Before::Finished, Way::Opponent, "Start a new game against Cakoi?", false, true},
        Losing{"FinishedTwoPlayers", Before::Finished, Way::TwoPlayers, "Start a new game for two players?", false,
               true},
        Losing{"FinishedTheDemo", Before::Finished, Way::Demo, "Start the demo, the computer playing both sides?",
               false, true},
        Losing{"FinishedOpen", Before::Finished, Way::Open, "Open another game?", false, true},
        Losing{"FinishedCtrlN", Before::Finished, Way::CtrlN, nullptr},
        Losing{"FinishedCtrlQ", Before::Finished, Way::CtrlQ, nullptr},
        // Nothing to lose: no question.
        Losing{"FreshAnOpponent", Before::Fresh, Way::Opponent, nullptr},
        Losing{"FreshCtrlN", Before::Fresh, Way::CtrlN, nullptr},
        Losing{"FreshTheDemo", Before::Fresh, Way::Demo, nullptr},
        Losing{"FreshAPattern", Before::Fresh, Way::Pattern, nullptr},
        Losing{"FreshOpen", Before::Fresh, Way::Open, nullptr},
        Losing{"FreshCtrlQ", Before::Fresh, Way::CtrlQ, nullptr},
        Losing{"FreshTheWindowsClose", Before::Fresh, Way::CloseWindow, nullptr},
        Losing{"SavedCtrlN", Before::Saved, Way::CtrlN, nullptr},
        Losing{"SavedAnOpponent", Before::Saved, Way::Opponent, nullptr},
        Losing{"SavedCtrlQ", Before::Saved, Way::CtrlQ, nullptr},
        Losing{"DemoAnOpponent", Before::DemoUnderWay, Way::Opponent, nullptr},
        Losing{"DemoCtrlN", Before::DemoUnderWay, Way::CtrlN, nullptr},
        Losing{"DemoTwoPlayers", Before::DemoUnderWay, Way::TwoPlayers, nullptr},
        Losing{"DemoCtrlQ", Before::DemoUnderWay, Way::CtrlQ, nullptr}),
    [](const ::testing::TestParamInfo<Losing>& info) { return std::string(info.param.name); });

TEST_F(Asking, TheQuestionSpeaksMalayInAMalayWindow) {
    TForm1& w = startAsking(Answer::Malay);
    playATurn();
    probe->inGame.humanWins = 1;  // a game won before
    answerWith("cancelButton");
    chooseFromMenu(w.Master);
    ASSERT_TRUE(asked.came);
    EXPECT_EQ(asked.text, "Mula permainan baru lawan Belacan?");
    EXPECT_EQ(asked.detail,
              "Permainan yang sedang berjalan belum disimpan, dan akan hilang kalau inda disimpan dulu. Kad markah, "
              "dengan kemenangan dan jumlah makannya, akan bermula semula dari kosong.");
    EXPECT_EQ(asked.buttons, (QStringList{"Batal", "Jangan Simpan", "Simpan"}));
    answerWith("cancelButton");
    type(Qt::CTRL | Qt::Key_Q);
    EXPECT_EQ(asked.text, "Keluar dari Rimbul?");
    EXPECT_TRUE(w.isVisible());
}

// ---- Each answer does what it says -----------------------------------------------------------

TEST_F(Asking, SaveAsksANameForAGameNeverKeptAndKeepsItBeforeTheNewGame) {
    TForm1& w = startAsking();
    playATurn();
    const otak::GameFile before = probe->game.keptGame();
    answerWith("saveButton");
    answerFileDialog("before the new game");
    type(Qt::CTRL | Qt::Key_N);
    ASSERT_TRUE(asked.came);
    ASSERT_TRUE(dialogCame) << "a game never kept is asked a name for";
    otak::GameFile read;
    ASSERT_EQ(otak::readGameFile(contents(path("before the new game.rimbul")).toStdString(), read).kind,
              otak::GameFileError::None);
    EXPECT_TRUE(otak::sameGame(read.record, before.record)) << "the game as it stood";
    EXPECT_EQ(probe->game.record().moveCount, 0) << "then the new game";
    EXPECT_TRUE(w.GameFilePath().isEmpty()) << "which is no file's";
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(Asking, SaveWhoseFileDialogIsCancelledKeepsTheGameOnTheBoard) {
    startAsking();
    playATurn();
    const otak::GameRecord before = probe->game.record();
    answerWith("saveButton");
    answerFileDialog(QString());
    type(Qt::CTRL | Qt::Key_N);
    ASSERT_TRUE(asked.came);
    ASSERT_TRUE(dialogCame);
    EXPECT_TRUE(otak::sameGame(probe->game.record(), before)) << "nothing saved, and so nothing lost";
    EXPECT_TRUE(QDir(files.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Asking, SaveOfAGameKeptBeforeWritesItsFileAgainAndQuits) {
    startAsking();
    playATurn();
    ASSERT_TRUE(form->SaveGameFile(path("kept.rimbul")));
    playATurn();
    const otak::GameFile before = probe->game.keptGame();
    answerWith("saveButton");
    answerFileDialog("elsewhere");
    mouse.reset();
    probe.reset();
    QPointer<TForm1> watched(form.release());
    QTest::keyClick(watched.data(), Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(asked.came);
    EXPECT_FALSE(dialogCame) << "its own file again";
    EXPECT_TRUE(watched.isNull()) << "saved, the window closed";
    otak::GameFile read;
    ASSERT_EQ(otak::readGameFile(contents(path("kept.rimbul")).toStdString(), read).kind, otak::GameFileError::None);
    EXPECT_TRUE(otak::sameGame(read.record, before.record));
}

TEST_F(Asking, DontSaveGoesOnAndLeavesTheFileAsItWas) {
    TForm1& w = startAsking();
    playATurn();
    ASSERT_TRUE(w.SaveGameFile(path("kept.rimbul")));
    const QByteArray kept = contents(path("kept.rimbul"));
    playATurn();
    answerWith("goOnButton");
    chooseFromMenu(w.Cakoi);
    ASSERT_TRUE(asked.came);
    EXPECT_EQ(probe->game.record().moveCount, 0);
    EXPECT_EQ(probe->game.opponentLevel(), 0);
    EXPECT_EQ(contents(path("kept.rimbul")), kept);
}

TEST_F(Asking, ASaveThatFailsSaysWhyAndTheGameStays) {
    TForm1& w = startAsking();
    playATurn();
    ASSERT_TRUE(QDir(files.path()).mkdir("gone"));
    ASSERT_TRUE(w.SaveGameFile(path("gone/kept.rimbul")));
    ASSERT_TRUE(QDir(path("gone")).removeRecursively());
    playATurn();
    const otak::GameRecord before = probe->game.record();
    answerWith("saveButton");
    type(Qt::CTRL | Qt::Key_N);
    ASSERT_TRUE(asked.came);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("error: The game could not be saved:", 0), 0u) << boxes[0];
    EXPECT_TRUE(otak::sameGame(probe->game.record(), before));
}

// ---- A request from outside while the question is up ------------------------------------------

struct SignalAtTheQuestion {
    const char* name;
    int signal;
    bool quitting;  // the question is Quit's, else a new game's
};

void PrintTo(const SignalAtTheQuestion& s, std::ostream* out) { *out << s.name; }

// The game's record as the window is about to be deleted, after the event loop's end.
class LastRecord : public QObject {
public:
    explicit LastRecord(TForm1* window) : window_(window) { window->installEventFilter(this); }
    bool seen = false;
    otak::GameRecord record;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::DeferredDelete) {
            seen = true;
            record = TForm1Probe(*window_).game.record();
        }
        return false;
    }

private:
    TForm1* window_;
};

class ASignalWhileTheQuestionIsUp : public Asking, public ::testing::WithParamInterface<SignalAtTheQuestion> {
protected:
    void TearDown() override {
        // Closed, the window is deleted by the event loop, or waits for it.
        mouse.reset();
        probe.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete watched.data();
        Asking::TearDown();
    }
    QPointer<TForm1> watched;
};

// The request ends the event loop the game runs in, the question gone with the window, and
// what was asked about does not happen: no new game starts on the way out.
TEST_P(ASignalWhileTheQuestionIsUp, EndsTheProgramAsksNothingMoreAndStartsNothing) {
    const SignalAtTheQuestion s = GetParam();
    startAsking();
    playATurn();
    EndRequests endRequests;
    endRequests.attach(form.get());
    const otak::GameRecord before = probe->game.record();
    mouse.reset();
    probe.reset();
    watched = form.release();
    LastRecord last(watched.data());
    asked = Asked{};
    answer = std::make_unique<WhenUp<QMessageBox>>("question", [this, &s](QMessageBox* box) {
        asked.came = true;
        asked.text = box->text();
        std::raise(s.signal);
    });
    // Still running twenty seconds later: the end hangs on the question.
    bool hung = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&hung] {
        hung = true;
        QCoreApplication::exit(99);
    });
    watchdog.start(20000);
    QTimer::singleShot(0, watched.data(),
                       [this, &s] { (s.quitting ? watched->KeluarMenu : watched->MainBaruMenu)->action()->trigger(); });
    EXPECT_EQ(QApplication::exec(), 0) << "the event loop went on";
    EXPECT_FALSE(hung) << "the end waited for the question";
    EXPECT_TRUE(asked.came);
    EXPECT_EQ(asked.text, s.quitting ? "Quit Rimbul?" : "Start a new game against Ambuyat?");
    EXPECT_TRUE(endRequests.requested());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull()) << "the window closed and went";
    ASSERT_TRUE(last.seen);
    EXPECT_TRUE(otak::sameGame(last.record, before)) << "no new game on the way out";
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << "still up: " << window->metaObject()->className();
    }
}

INSTANTIATE_TEST_SUITE_P(Window, ASignalWhileTheQuestionIsUp,
                         ::testing::Values(SignalAtTheQuestion{"SigtermOverTheNewGamesQuestion", SIGTERM, false},
                                           SignalAtTheQuestion{"SigintOverTheNewGamesQuestion", SIGINT, false},
                                           SignalAtTheQuestion{"SigtermOverQuitsQuestion", SIGTERM, true}),
                         [](const ::testing::TestParamInfo<SignalAtTheQuestion>& info) {
                             return std::string(info.param.name);
                         });

// ---- The New Game item -----------------------------------------------------------------------

struct NewGameCaption {
    Answer language;
    int level;  // -1: two players
    const char* caption;
};

void PrintTo(const NewGameCaption& c, std::ostream* out) { *out << answerName(c.language) << c.level; }

class TheNewGameItem : public Asking, public ::testing::WithParamInterface<NewGameCaption> {};

TEST_P(TheNewGameItem, StandsAtTheTopWithCtrlNAndNamesTheOpponentChosen) {
    const NewGameCaption c = GetParam();
    TForm1& w = startAsking(c.language);
    plat::MenuItem* opponents[] = {w.Cakoi, w.Novice, w.Master, w.GrandMaster};
    chooseFromMenu(c.level < 0 ? w.DuaPemainMenu : opponents[c.level]);
    EXPECT_EQ(w.NewGame->item(0), w.MainBaruMenu);
    EXPECT_EQ(w.NewGame->item(1)->caption(), "-");
    EXPECT_EQ(w.MainBaruMenu->caption(), c.caption);
    EXPECT_EQ(w.MainBaruMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    for (plat::MenuItem* other : {w.Cakoi, w.Novice, w.Master, w.GrandMaster, w.DuaPemainMenu}) {
        EXPECT_TRUE(other->shortcut().isEmpty()) << other->caption().toStdString();
    }
    // The item and its key start the next game of the same players, the score cards kept.
    probe->inGame.computerWins = 2;
    playATurn();
    probe->questionAnswer = [](const plat::Question&) { return plat::Reply::GoOn; };
    chooseFromMenu(w.MainBaruMenu);
    EXPECT_EQ(probe->game.record().moveCount, 0);
    EXPECT_EQ(probe->game.twoPlayers(), c.level < 0);
    if (c.level >= 0) {
        EXPECT_EQ(probe->game.opponentLevel(), c.level);
    }
    EXPECT_EQ(probe->inGame.computerWins, 2);
}

INSTANTIATE_TEST_SUITE_P(Window, TheNewGameItem,
                         ::testing::Values(NewGameCaption{Answer::English, 0, "New Game Against Cakoi"},
                                           NewGameCaption{Answer::English, 3, "New Game Against Cincaluk"},
                                           NewGameCaption{Answer::English, -1, "New Game for Two Players"},
                                           NewGameCaption{Answer::Malay, 1, "Main Baru Lawan Ambuyat"},
                                           NewGameCaption{Answer::Malay, 2, "Main Baru Lawan Belacan"},
                                           NewGameCaption{Answer::Malay, -1, "Main Baru Dua Pemain"}),
                         [](const ::testing::TestParamInfo<NewGameCaption>& info) {
                             return answerName(info.param.language) +
                                    (info.param.level < 0 ? std::string("TwoPlayers")
                                                          : std::string(session::personaName(info.param.level)));
                         });

TEST_F(Asking, TheNewGameItemAndTheSummaryFollowTheLanguageChosenFromTheMenu) {
    TForm1& w = startAsking();
    chooseFromMenu(w.Master);
    ASSERT_EQ(w.MainBaruMenu->caption(), "New Game Against Belacan");
    finishGame();
    ASSERT_TRUE(w.resultWindow()->isVisible());
    const QString heading = w.resultWindow()->heading->text();
    w.BahasaMelayu->action()->trigger();
    EXPECT_EQ(w.MainBaruMenu->caption(), "Main Baru Lawan Belacan");
    EXPECT_EQ(w.MainBaruMenu->action()->text(), "Main Ba&ru Lawan Belacan") << "its mnemonic in Malay";
    EXPECT_EQ(w.resultWindow()->windowTitle(), "Keputusan Permainan");
    EXPECT_EQ(w.resultWindow()->playAgainButton->text(), "Main &Lagi");
    EXPECT_NE(w.resultWindow()->heading->text(), heading);
    w.BahasaEnglish->action()->trigger();
    EXPECT_EQ(w.MainBaruMenu->action()->text(), "&New Game Against Belacan");
    EXPECT_EQ(w.resultWindow()->heading->text(), heading);
}

// ---- The demo gives the player's settings back -------------------------------------------------

enum class DemoEnd { CtrlN, Opponent, TwoPlayers };

class TheDemoGivesBack : public Asking, public ::testing::WithParamInterface<DemoEnd> {
protected:
    void SetUp() override {
        Asking::SetUp();
        // Three board themes beside the program, for the demo to cycle through.
        const QString themes = folder.path() + "/Themes";
        ASSERT_TRUE(QDir().mkpath(themes));
        for (const char* name : {"a", "b", "c"}) {
            QImage picture(100, 100, QImage::Format_RGB32);
            picture.fill(QColor(90, 60, 30));
            ASSERT_TRUE(picture.save(themes + "/board_" + name + ".bmp", "BMP"));
            QImage sheet(58, 290, QImage::Format_RGB32);
            sheet.fill(QColor(200, 0, 0));
            ASSERT_TRUE(sheet.save(themes + "/pieces_" + name + ".bmp", "BMP"));
            QFile theme(themes + "/" + name + ".rbp");
            ASSERT_TRUE(theme.open(QIODevice::WriteOnly));
            theme.write(QString("%1 ms\n%1 en\npieces_%1.bmp\nboard_%1.bmp\n").arg(name).toLatin1());
        }
    }

    static int checked(plat::MenuItem* submenu) {
        for (int i = 0; i < submenu->count(); ++i) {
            if (submenu->item(i)->checked()) return i;
        }
        return -1;
    }
};

TEST_P(TheDemoGivesBack, ThePlayersPatternModeAndThemeWhenItEnds) {
    TForm1& w = startAsking();
    ASSERT_EQ(w.BoardTheme->count(), 4);
    // The player's choices: board and pieces of the second theme, the pieces of the third; the
    // pattern in the list's sixth row; jumping play.
    w.BoardTheme->item(2)->action()->trigger();
    w.PieceTheme->item(3)->action()->trigger();
    plat::ListBox* list = w.corakListBox;
    list->scrollToItem(list->item(5));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(5)).center());
    QTest::mouseClick(w.mainLompatButton, Qt::LeftButton);
    ASSERT_EQ(probe->game.corakIndex(), 5);
    ASSERT_EQ(probe->game.rules().kasJump, 1);

    // The demo's games until one is on another pattern in sliding play, on another board theme.
    chooseFromMenu(w.DemoGame);
    ASSERT_TRUE(probe->game.demoRunning());
    std::mt19937 rng(11);
    const auto asThePlayerHadIt = [&] {
        return probe->game.corakIndex() == 5 || probe->game.rules().kasJump != 0 || checked(w.BoardTheme) == 2;
    };
    for (int games = 0; asThePlayerHadIt(); ++games) {
        ASSERT_LT(games, 60) << "the demo never plays another pattern in sliding play";
        while (!session::isOver(board()[otak::stage])) engineMove(rng);
        step(session::kDemoPauseMs + 1);  // settled, and the next game set up
        ASSERT_EQ(board()[otak::stage], otak::OpeningFirst);
    }
    ASSERT_NE(checked(w.BoardTheme), 2) << "the demo's own theme";
    EXPECT_TRUE(w.mainSorongButton->isChecked()) << "the buttons show the demo's mode";

    switch (GetParam()) {
    case DemoEnd::CtrlN:
        type(Qt::CTRL | Qt::Key_N);
        EXPECT_EQ(probe->game.opponentLevel(), 1);
        break;
    case DemoEnd::Opponent:
        chooseFromMenu(w.GrandMaster);
        EXPECT_EQ(probe->game.opponentLevel(), 3);
        break;
    case DemoEnd::TwoPlayers:
        chooseFromMenu(w.DuaPemainMenu);
        EXPECT_TRUE(probe->game.twoPlayers());
        break;
    }
    EXPECT_FALSE(probe->game.demoRunning());
    EXPECT_EQ(probe->game.corakIndex(), 5);
    EXPECT_EQ(list->itemIndex(), 5);
    EXPECT_EQ(probe->game.rules().kasJump, 1);
    EXPECT_TRUE(w.mainLompatButton->isChecked());
    EXPECT_EQ(checked(w.BoardTheme), 2);
    EXPECT_EQ(checked(w.PieceTheme), 3);
}

INSTANTIATE_TEST_SUITE_P(Window, TheDemoGivesBack,
                         ::testing::Values(DemoEnd::CtrlN, DemoEnd::Opponent, DemoEnd::TwoPlayers),
                         [](const ::testing::TestParamInfo<DemoEnd>& info) {
                             switch (info.param) {
                             case DemoEnd::CtrlN:
                                 return std::string("ByCtrlN");
                             case DemoEnd::Opponent:
                                 return std::string("ByAnOpponent");
                             case DemoEnd::TwoPlayers:
                                 return std::string("ByTwoPlayers");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace windowtest
