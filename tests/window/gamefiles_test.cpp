// Games kept in files on the real window: Open, Save and Save As chosen from the New Game menu
// with the mouse and by their shortcuts, the file dialog answered as a person answers it (Qt's
// own dialog, which a test can drive), the title naming the file, and every failure (a file
// that is no game of ours, a folder that is not there, a disk that takes no more) told in a
// box while the game on the board goes on as it was.
#include <QAbstractItemView>
#include <QCompleter>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <csignal>
#include <functional>
#include <string>

#include <sys/resource.h>

#include "engine/gamefile.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"

namespace windowtest {
namespace {

// Acts once on the modal window of type Window as soon as it is up, in whatever event loop
// runs meanwhile (the dialog's own, a box's inside it).
template <typename Window>
class WhenUp {
public:
    explicit WhenUp(std::function<void(Window*)> act) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, act] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible()) return;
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

// A game of two sides played by the engine into a record, as a file keeps it.
otak::GameFile playedGame(std::uint32_t seed, int pattern, int first, otak::Players players,
                          const std::function<bool(testboard::GameDriver&)>& done, const otak::Rules& rules = {}) {
    testboard::GameDriver driver(seed);
    driver.start(pattern, first, rules);
    while (!driver.over() && !done(driver)) driver.apply(driver.randomIndex());
    otak::GameFile file;
    file.record = driver.record();
    file.players = players;
    return file;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QString patternName(int index) { return QString::fromLatin1(otak::patternTable[index].name); }

class GameFiles : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Qt's own dialog, which the test can answer; the desktop's may be another program's.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        ASSERT_TRUE(files.isValid());
    }
    void TearDown() override {
        dialogAnswer.reset();
        replaceAnswer.reset();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
        PlayTest::TearDown();
    }

    TForm1& startKeeping(Answer answer = Answer::English) {
        TForm1& w = startPlaying(answer);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // The file dialog that comes up next answered: the folder, the name typed into its name
    // field, Return. Replacing a file that is there is confirmed when the dialog asks.
    struct Answered {
        bool dialog = false;
        bool replaceAsked = false;
        QString title;
        QStringList filters;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    };
    void answerFileDialog(const QString& name, Answered& answered) {
        dialogAnswer = std::make_unique<WhenUp<QFileDialog>>([this, name, &answered](QFileDialog* dialog) {
            answered.dialog = true;
            answered.title = dialog->windowTitle();
            answered.filters = dialog->nameFilters();
            answered.mode = dialog->acceptMode();
            dialog->setDirectory(files.path());
            // The dialog lists a folder on a thread of its own and, once the list is in, selects
            // its own name again: the name is typed after that, or the dialog's would be saved.
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            const int kept = static_cast<int>(QDir(files.path()).entryList(QDir::Files).size());
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const QModelIndex folder = model->index(files.path());
                return !model->canFetchMore(folder) && model->rowCount(folder) >= kept;
            }));
            QCoreApplication::processEvents();
            auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(field, nullptr);
            field->clear();
            QTest::keyClicks(field, name);
            if (field->completer() && field->completer()->popup()) field->completer()->popup()->hide();
            replaceAnswer = std::make_unique<WhenUp<QMessageBox>>([&answered](QMessageBox* box) {
                answered.replaceAsked = true;
                box->button(QMessageBox::Yes)->click();
            });
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    // An item of the New Game menu chosen with the mouse, the menu opened from the menu bar.
    void chooseFromMenu(plat::MenuItem* item) {
        QMenuBar* bar = form->menuBar();
        QMenu* menu = form->NewGame->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->action()).center());
    }

    // A key typed where the focus is, the window active as after a dialog closes on a desktop
    // (the offscreen platform leaves that to the test).
    void type(QKeyCombination key) {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    // The human's column and the computer's reply, `turns` times.
    void playTurns(int turns) {
        for (int k = 0; k < turns && !session::isOver(board()[otak::stage]); ++k) {
            playHumanMove(0);
            playOutAnimation();
        }
    }

    QString path(const QString& name) const { return files.filePath(name); }
    QString title(const QString& file) const {
        const QString game = "Rimbul Emas: " + patternName(probe->game.corakIndex());
        return file.isEmpty() ? game : file + QString::fromUtf8(" \u2014 ") + game;
    }
    // The game as the window holds it, to compare with a file's.
    otak::GameFile held() const { return probe->game.keptGame(); }

    QTemporaryDir files;  // where the games are kept
    std::unique_ptr<WhenUp<QFileDialog>> dialogAnswer;
    std::unique_ptr<WhenUp<QMessageBox>> replaceAnswer;
};

// ---- The menu ------------------------------------------------------------------------------

class GameFilesMenu : public GameFiles, public ::testing::WithParamInterface<Answer> {};

TEST_P(GameFilesMenu, OpenSaveAndSaveAsFollowTheExistingItemsWithTheirShortcuts) {
    const bool malay = GetParam() == Answer::Malay;
    TForm1& w = startKeeping(GetParam());
    const int quit = w.NewGame->indexOf(w.KeluarMenu);
    ASSERT_GE(quit, 0);
    ASSERT_GE(w.NewGame->count(), quit + 5);
    EXPECT_EQ(w.NewGame->item(quit + 1)->caption(), "-");
    EXPECT_EQ(w.NewGame->item(quit + 2), w.BukaMenu);
    EXPECT_EQ(w.NewGame->item(quit + 3), w.SimpanMenu);
    EXPECT_EQ(w.NewGame->item(quit + 4), w.SimpanSebagaiMenu);
    EXPECT_EQ(w.BukaMenu->caption(), malay ? "Buka..." : "Open...");
    EXPECT_EQ(w.SimpanMenu->caption(), malay ? "Simpan" : "Save");
    EXPECT_EQ(w.SimpanSebagaiMenu->caption(), malay ? "Simpan Sebagai..." : "Save As...");
    EXPECT_EQ(w.BukaMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(w.SimpanMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(w.SimpanSebagaiMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    // The dialog speaks the interface language and offers the game files first.
    Answered answered;
    answerFileDialog("kept", answered);
    chooseFromMenu(w.SimpanSebagaiMenu);
    ASSERT_TRUE(answered.dialog);
    EXPECT_EQ(answered.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(answered.title, malay ? "Simpan Permainan" : "Save Game");
    ASSERT_FALSE(answered.filters.isEmpty());
    EXPECT_TRUE(answered.filters.front().endsWith("(*.rimbul)")) << answered.filters.front().toStdString();
    EXPECT_TRUE(answered.filters.front().startsWith(malay ? "Permainan Rimbul" : "Rimbul games"));
    // The name given gets the game files' ending, and the title names the file.
    EXPECT_TRUE(contents(path("kept.rimbul")).startsWith("rimbul-game 1\n"));
    EXPECT_EQ(w.windowTitle(), title("kept.rimbul"));
    EXPECT_EQ(w.GameFilePath(), path("kept.rimbul"));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

INSTANTIATE_TEST_SUITE_P(Window, GameFilesMenu, ::testing::Values(Answer::Malay, Answer::English),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

// ---- Saving and opening ----------------------------------------------------------------------

TEST_F(GameFiles, AGameSavedFromTheMenuOpensAgainByCtrlOAsItWas) {
    TForm1& w = startKeeping();
    playTurns(3);
    const otak::GameFile saved = held();
    const otak::BoardState position = board();
    ASSERT_GT(saved.record.moveCount, 4);

    Answered answered;
    answerFileDialog("three turns.rimbul", answered);
    chooseFromMenu(w.SimpanSebagaiMenu);
    ASSERT_TRUE(answered.dialog);
    EXPECT_EQ(w.windowTitle(), title("three turns.rimbul"));

    // Another game, which is no file's.
    w.Cakoi->action()->trigger();
    EXPECT_EQ(w.windowTitle(), title(""));
    EXPECT_TRUE(w.GameFilePath().isEmpty());
    ASSERT_EQ(probe->game.record().moveCount, 0);

    Answered opened;
    answerFileDialog("three turns.rimbul", opened);
    type(Qt::CTRL | Qt::Key_O);
    ASSERT_TRUE(opened.dialog);
    EXPECT_EQ(opened.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(opened.title, "Open Game");
    EXPECT_TRUE(otak::sameGame(probe->game.record(), saved.record));
    EXPECT_EQ(board(), position);
    EXPECT_EQ(probe->game.opponentLevel(), 1) << "Ambuyat played it";
    EXPECT_EQ(w.MainBaruMenu->caption(), "New Game Against Ambuyat") << "a new game against Ambuyat again";
    EXPECT_EQ(w.windowTitle(), title("three turns.rimbul"));
    // Past its first capture the game shows its score, and its undo.
    EXPECT_FALSE(w.scorePanel->isHidden());
    EXPECT_TRUE(w.modePanel->isHidden());
    EXPECT_TRUE(w.SintakMenu->enabled());
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // The game goes on from there, and is undone as any game is.
    playTurns(1);
    EXPECT_EQ(probe->game.record().moveCount, saved.record.moveCount + 2);
    w.sintakButton->click();
    EXPECT_TRUE(otak::sameGame(probe->game.record(), saved.record));
}

TEST_F(GameFiles, CtrlSAsksForANameOnceAndThenKeepsTheGameInItsFile) {
    TForm1& w = startKeeping();
    playTurns(1);
    Answered first;
    answerFileDialog("mine", first);
    type(Qt::CTRL | Qt::Key_S);
    ASSERT_TRUE(first.dialog) << "a game never saved is asked a name for";
    EXPECT_EQ(first.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(w.windowTitle(), title("mine.rimbul"));
    otak::GameFile read;
    ASSERT_EQ(otak::readGameFile(contents(path("mine.rimbul")).toStdString(), read).kind, otak::GameFileError::None);
    EXPECT_TRUE(otak::sameGame(read.record, held().record));
    EXPECT_EQ(read.date, QDate::currentDate().toString(Qt::ISODate).toStdString());

    // Saved again after more moves: no question, the same file.
    playTurns(2);
    Answered again;
    answerFileDialog("elsewhere", again);
    type(Qt::CTRL | Qt::Key_S);
    EXPECT_FALSE(again.dialog);
    dialogAnswer.reset();
    ASSERT_EQ(otak::readGameFile(contents(path("mine.rimbul")).toStdString(), read).kind, otak::GameFileError::None);
    EXPECT_TRUE(otak::sameGame(read.record, held().record));
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere.rimbul")));

    // Save As over a file that is there: the dialog asks before replacing it, and the game's
    // file is then that one.
    write(path("other.rimbul"), "old");
    Answered over;
    answerFileDialog("other.rimbul", over);
    type(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    ASSERT_TRUE(over.dialog);
    EXPECT_TRUE(over.replaceAsked);
    EXPECT_TRUE(contents(path("other.rimbul")).startsWith("rimbul-game 1\n"));
    EXPECT_EQ(w.windowTitle(), title("other.rimbul"));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(GameFiles, AFinishedGameOpensAtItsEndSettled) {
    TForm1& w = startKeeping();
    const otak::GameFile file =
        playedGame(4, 17, 0, {otak::Players::Computer, 3}, [](testboard::GameDriver&) { return false; });
    write(path("ended.rimbul"), QByteArray::fromStdString(otak::writeGameFile(file)));
    otak::BoardState ended;
    otak::rebuildPosition(file.record, file.record.moveCount, ended);
    const int winner = otak::scoreGame(ended);

    Answered answered;
    answerFileDialog("ended.rimbul", answered);
    chooseFromMenu(w.BukaMenu);
    ASSERT_TRUE(answered.dialog);
    EXPECT_EQ(board()[otak::stage], otak::Scored);
    EXPECT_FALSE(probe->game.computerThinking());
    EXPECT_EQ(probe->game.opponentLevel(), 3);
    EXPECT_EQ(w.computerCard->title(), "Cincaluk");
    EXPECT_FALSE(w.scorePanel->isHidden());
    EXPECT_FALSE(w.mainLagiButton->isHidden()) << "a finished game is played again from here";
    EXPECT_EQ(w.gameResult->text(),
              QString::number(ended[otak::captured + 0]) + " - " + QString::number(ended[otak::captured + 1]));
    EXPECT_EQ(w.computerWin->text(), QString("Win: ") + (winner == 0 ? "1" : "0"));
    EXPECT_EQ(w.humanWin->text(), QString("Win: ") + (winner == 1 ? "1" : "0"));
    EXPECT_EQ(w.windowTitle(), title("ended.rimbul"));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // Played again: a new game, no file's, the score kept.
    w.mainLagiButton->click();
    EXPECT_EQ(w.windowTitle(), title(""));
    EXPECT_EQ(probe->game.scoreboard().computerWins + probe->game.scoreboard().humanWins, winner == -1 ? 0 : 1);
}

TEST_F(GameFiles, AGameOpenedWithTheComputerToMoveHasItThinkAndMove) {
    TForm1& w = startKeeping();
    // Rules other than the window's: jumping play, Rimbul Asli.
    const otak::GameFile file = playedGame(9, 3, 1, {otak::Players::Computer, 2},
                                           [](testboard::GameDriver& d) {
                                               return d.record().moveCount >= 6 &&
                                                      d.position()[otak::sideToMove] == 0 &&
                                                      session::startsAMove(d.position()[otak::stage]);
                                           },
                                           {1, 1});
    otak::BoardState there;
    ASSERT_TRUE(otak::rebuildPosition(file.record, file.record.moveCount, there));
    ASSERT_EQ(there[otak::sideToMove], 0);
    write(path("its turn.rimbul"), QByteArray::fromStdString(otak::writeGameFile(file)));
    Answered answered;
    answerFileDialog("its turn.rimbul", answered);
    type(Qt::CTRL | Qt::Key_O);
    ASSERT_TRUE(answered.dialog);
    EXPECT_TRUE(probe->game.computerThinking());
    EXPECT_EQ(w.computerCard->title(), "Belacan");
    // The options show the game's rules, and showing them changed nothing of the game.
    EXPECT_TRUE(w.mainLompatButton->isChecked());
    EXPECT_TRUE(w.RimbulAsli->isChecked());
    EXPECT_EQ(probe->game.rules(), file.record.rules);
    EXPECT_TRUE(otak::sameGame(probe->game.record(), file.record));
    playOutAnimation();
    EXPECT_EQ(probe->game.record().moveCount, file.record.moveCount + 1);
    EXPECT_EQ(unsoundness(board()), "");
    EXPECT_EQ(board()[otak::sideToMove], 1) << "the computer's move made, the player is to move";
}

// ---- What goes wrong ---------------------------------------------------------------------------

// A few of the ways a file can be no game of ours: each is refused with the reader's reason
// and its line, in a box, and the game on the board (saved to a file of its own) goes on as it
// was, its title too.
TEST_F(GameFiles, AHostileFileIsRefusedInABoxAndTheGameStaysAsItWas) {
    TForm1& w = startKeeping();
    playTurns(2);
    ASSERT_TRUE(w.SaveGameFile(path("good.rimbul")));
    const QList<QByteArray> lines = contents(path("good.rimbul")).split('\n');
    ASSERT_GT(lines.size(), 12);
    auto withLine = [&](int number, const QByteArray& line) {
        QList<QByteArray> changed = lines;
        changed[number - 1] = line;
        return changed.join('\n');
    };
    struct Hostile {
        const char* name;
        QByteArray bytes;
        const char* says;  // what the box says after the path
    };
    const Hostile hostile[] = {
        {"not a game", "Dear diary,\ntoday I played.\n", "Line 1: This is not a Rimbul game file."},
        {"a newer format", withLine(1, "rimbul-game 9"),
         "Line 1: The game was kept by a newer Rimbul (format version 9)."},
        {"no such pattern", withLine(2, "pattern 41 Nowhere"), "Line 2: There is no pattern number 41."},
        {"a move the rules refuse", withLine(11, "3. 1,1-2,1"), "Line 11: The move 1,1-2,1 is not allowed there."},
        {"cut short", lines.mid(0, 4).join('\n'), "Line 5: The file is incomplete"},
        {"a NUL byte", withLine(2, QByteArray("pattern 1\0 x", 12)), "Line 2: It holds bytes that are not UTF-8 text."},
        {"far too large", "rimbul-game 1\n" + QByteArray(otak::kGameFileMostBytes, '#'),
         "The file is too large for a Rimbul game."},
    };
    const otak::BoardState before = board();
    const otak::GameFile kept = held();
    for (const Hostile& h : hostile) {
        SCOPED_TRACE(h.name);
        boxes.clear();
        write(path("hostile.rimbul"), h.bytes);
        Answered answered;
        answerFileDialog("hostile.rimbul", answered);
        type(Qt::CTRL | Qt::Key_O);
        ASSERT_TRUE(answered.dialog);
        ASSERT_EQ(boxes.size(), 1u);
        const std::string expected =
            "error: The game could not be opened:\n" + path("hostile.rimbul").toStdString() + "\n\n";
        EXPECT_EQ(boxes[0].substr(0, expected.size()), expected);
        EXPECT_NE(boxes[0].find(h.says, expected.size()), std::string::npos) << boxes[0];
        EXPECT_EQ(board(), before);
        EXPECT_TRUE(otak::sameGame(probe->game.record(), kept.record));
        EXPECT_EQ(w.windowTitle(), title("good.rimbul"));
        EXPECT_EQ(w.GameFilePath(), path("good.rimbul"));
    }
    // Named on the command line, as a path the dialog would not give: none there, a folder.
    for (const QString& named : {path("none here.rimbul"), files.path()}) {
        SCOPED_TRACE(named.toStdString());
        boxes.clear();
        EXPECT_FALSE(w.OpenGameFile(named));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("error: The game could not be opened:\n" + named.toStdString() + "\n\n", 0), 0u)
            << boxes[0];
        EXPECT_EQ(board(), before);
        EXPECT_EQ(w.windowTitle(), title("good.rimbul"));
    }
}

TEST_F(GameFiles, AHostileFileIsRefusedInMalayInAMalayWindow) {
    TForm1& w = startKeeping(Answer::Malay);
    write(path("bad.rimbul"), "rimbul-game 1\npattern 41 Nowhere\n");
    EXPECT_FALSE(w.OpenGameFile(path("bad.rimbul")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "error: Permainan inda dapat dibuka:\n" + path("bad.rimbul").toStdString() +
                            "\n\nBaris 2: Inda ada corak bernombor 41.");
}

// Saving where nothing can be written, even by root: the box says why, and the file the game
// was kept in stays as it was (no half-written file, nothing left beside it), as does the title.
TEST_F(GameFiles, ASaveThatFailsKeepsTheOldFileAndSaysWhy) {
    TForm1& w = startKeeping();
    playTurns(1);
    ASSERT_TRUE(QDir(files.path()).mkdir("games"));
    const QString kept = path("games/kept.rimbul");
    ASSERT_TRUE(w.SaveGameFile(kept));
    const QByteArray old = contents(kept);
    playTurns(1);

    struct Failing {
        const char* name;
        std::function<void()> save;  // makes the save fail, and saves
        QString target;
    };
    const Failing failing[] = {
        // A disk that takes no more: every write past a few bytes fails, for root as well.
        {"a full disk",
         [&] {
             struct rlimit limit {};
             getrlimit(RLIMIT_FSIZE, &limit);
             const struct rlimit before = limit;
             limit.rlim_cur = 16;
             const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &limit);
             type(Qt::CTRL | Qt::Key_S);
             setrlimit(RLIMIT_FSIZE, &before);
             std::signal(SIGXFSZ, ignored);
         },
         kept},
        {"a folder that is not there", [&] { EXPECT_FALSE(w.SaveGameFile(path("gone/kept.rimbul"))); },
         path("gone/kept.rimbul")},
        {"a file where the folder should be", [&] { EXPECT_FALSE(w.SaveGameFile(kept + "/kept.rimbul")); },
         kept + "/kept.rimbul"},
    };
    for (const Failing& f : failing) {
        SCOPED_TRACE(f.name);
        boxes.clear();
        f.save();
        ASSERT_EQ(boxes.size(), 1u);
        const std::string expected = "error: The game could not be saved:\n" + f.target.toStdString() + "\n\n";
        EXPECT_EQ(boxes[0].substr(0, expected.size()), expected) << boxes[0];
        EXPECT_GT(boxes[0].size(), expected.size() + 10) << "the system's words";
        EXPECT_NE(boxes[0].find("A file already there is left as it was."), std::string::npos);
        EXPECT_EQ(contents(kept), old);
        EXPECT_EQ(QDir(files.filePath("games")).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.rimbul"});
        EXPECT_EQ(w.windowTitle(), title("kept.rimbul"));
        EXPECT_EQ(w.GameFilePath(), kept);
    }
    // The disk free again, the game is kept.
    boxes.clear();
    type(Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    otak::GameFile read;
    ASSERT_EQ(otak::readGameFile(contents(kept).toStdString(), read).kind, otak::GameFileError::None);
    EXPECT_TRUE(otak::sameGame(read.record, held().record));
}

}  // namespace
}  // namespace windowtest
