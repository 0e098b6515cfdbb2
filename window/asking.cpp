// Nothing is thrown away without a word. A new game (an opponent, Ctrl+N, a pattern, an
// opening rule, the demo, two players, a game opened from a file) or the end of the program
// while a game is under way asks first, in a box in the interface language: Save (then go
// on), go on without saving, or Cancel. A game is under way from its first move until it is
// over, unless it is kept in its file as it stands; the demo's games are nobody's. A new game
// that starts the score cards again says so, and asks even after a finished game while they
// hold a result. Nothing would be lost: no question.
//
// The requests from outside (a signal, the window manager's close while a box is up) end the
// program at once and ask nothing: whoever sends them has already chosen to end it (a logout,
// `kill`, Ctrl+C in a terminal), may not be at the screen to answer, and a desktop's logout
// that waited on our box would end us all the same a few seconds later. They close the window
// even while its question is up.
//
// Also here: the New Game menu's first item, a new game against the opponent last chosen
// (Ctrl+N), whose caption names that opponent.
#include <QApplication>
#include <QCloseEvent>
#include <QRadioButton>
#include <QSignalBlocker>

#include "engine/gamefile.h"
#include "engine/patterns.h"
#include "session/stages.h"
#include "window/gui.h"
#include "window/resultform.h"

namespace {

constexpr QKeyCombination kNewGameKey = Qt::CTRL | Qt::Key_N;

}  // namespace

void TForm1::SetUpAsking() {
    MainBaruMenu = new plat::MenuItem(QString(), this);
    MainBaruMenu->setObjectName("MainBaruMenu");
    MainBaruMenu->onClick = [this](QObject* sender) { MainBaruMenuClick(sender); };
    NewGame->insert(0, MainBaruMenu);
    NewGame->insert(1, new plat::MenuItem("-", this));
    MainBaruMenu->setShortcut(kNewGameKey);
    // The shortcut works wherever the focus is in this window, menus closed.
    addAction(MainBaruMenu->action());

    SetUpResult();
    // The item's caption and the summary's words are composed in the language of the moment.
    FollowLanguage([this] {
        ShowNewGameItem(newGameLevel);
        if (resultForm->isVisible()) ShowResult();
    });
}

QString TForm1::OpponentWords(int level) const {
    if (level < 0) return Say("Dua Pemain", "Two Players");
    return Say("Lawan ", "Against ") + QString::fromLatin1(session::personaName(level));
}

void TForm1::ShowNewGameItem(int level) {
    newGameLevel = level;
    MainBaruMenu->setCaption(Say("Main Baru ", "New Game ") +
                             (level < 0 ? Say("Dua Pemain", "for Two Players") : OpponentWords(level)));
    // "Main Ba&ru ...", "&New Game ...": letters no other item of the menu has.
    MainBaruMenu->setMnemonicAt(melayu ? 7 : 0);
}

void TForm1::MainBaruMenuClick(QObject*) {
    // From the demo, whose score cards are not the player's, the opponent is chosen again.
    if (game.demoRunning()) {
        if (newGameLevel < 0) {
            DuaPemainMenuClick(nullptr);
        } else {
            ChooseOpponent(newGameLevel);
        }
        return;
    }
    if (!MayStartAgain()) return;
    Show(game.playAgain());
}

// ---- What would be lost ---------------------------------------------------------------------

bool TForm1::GameAtStake() const {
    if (!game.started() || game.demoRunning()) return false;
    if (game.record().moveCount == 0 || session::isOver(game.stage())) return false;
    return !keptRecord || !otak::sameGame(*keptRecord, game.record());
}

bool TForm1::CardsAtStake() const {
    if (!game.started() || game.demoRunning()) return false;
    const session::Scoreboard& score = game.scoreboard();
    return score.computerWins != 0 || score.humanWins != 0 || score.computerTotal != 0 || score.humanTotal != 0;
}

void TForm1::NoteGameKept() { keptRecord = game.record(); }

plat::Reply TForm1::Ask(const plat::Question& question) {
    if (questionAnswer) return questionAnswer(question);
    return plat::ask(this, question);
}

bool TForm1::MayLose(Losing losing, const QString& asked) {
    const bool gameLost = GameAtStake();
    const bool cardsLost = (losing == Losing::NewSeries || losing == Losing::Opening) && CardsAtStake();
    if (!gameLost && !cardsLost) return true;
    SettleForBox();
    plat::Question question;
    question.title = "Rimbul";
    question.text = asked;
    QStringList detail;
    if (gameLost) {
        detail << Say("Permainan yang sedang berjalan belum disimpan, dan akan hilang kalau inda disimpan dulu.",
                      "The game under way has not been saved, and is lost unless it is saved first.");
    }
    if (cardsLost) {
        detail << Say("Kad markah, dengan kemenangan dan jumlah makannya, akan bermula semula dari kosong.",
                      "The score cards, with their wins and total captures, start again from zero.");
    }
    question.detail = detail.join(' ');
    if (gameLost) {
        question.save = Say("&Simpan", "&Save");
        question.goOn = Say("&Jangan Simpan", "&Don't Save");
    } else if (losing == Losing::Opening) {
        question.goOn = Say("B&uka", "&Open");
    } else {
        question.goOn = Say("&Mula Baru", "&Start New Game");
    }
    question.cancel = Say("&Batal", "&Cancel");
    const plat::Reply reply = Ask(question);
    const bool saved = reply == plat::Reply::Save && SaveBeforeLosing();
    // Asked from outside to end meanwhile (the question or the file dialog up): the end goes
    // on, and nothing else does.
    if (endRequested || closing) return losing == Losing::Quitting;
    return reply == plat::Reply::GoOn || saved;
}

bool TForm1::SaveBeforeLosing() {
    // A game never kept is asked a name for, as Save asks; a dialog answered with nothing
    // saves nothing, and so loses nothing either.
    const QString path = gameFilePath.isEmpty() ? AskGameFile(true) : gameFilePath;
    if (endRequested || closing || path.isEmpty()) return false;
    SettleForBox();
    return SaveGameFile(path);
}

// ---- The ways a game is lost ----------------------------------------------------------------

bool TForm1::MayChooseOpponent(int level) {
    const QString asked = level < 0 ? Say("Mula permainan baru untuk dua pemain?", "Start a new game for two players?")
                                    : Say("Mula permainan baru lawan ", "Start a new game against ") +
                                          QString::fromLatin1(session::personaName(level)) + "?";
    return MayLose(Losing::NewSeries, asked);
}

bool TForm1::MayStartDemo() {
    return MayLose(Losing::NewSeries,
                   Say("Mula Ala, komputer main kedua-dua belah?", "Start the demo, the computer playing both sides?"));
}

bool TForm1::MayStartAgain() {
    const QString asked = game.twoPlayers()
                              ? Say("Mula permainan baru untuk dua pemain?", "Start a new game for two players?")
                              : Say("Mula permainan baru lawan ", "Start a new game against ") + ComputerName() + "?";
    return MayLose(Losing::NewGame, asked);
}

bool TForm1::MayChoosePattern(int index) {
    if (index < 0 || index >= otak::kPatternCount) index = 0;
    const bool may =
        MayLose(Losing::NewGame, Say("Mula permainan baru dengan corak ", "Start a new game on the pattern ") +
                                     QString::fromLatin1(otak::patternTable[index].name) + "?");
    // Declined, the list shows the game's pattern again.
    if (!may) corakListBox->setItemIndex(game.corakIndex());
    return may;
}

bool TForm1::MayChooseOpeningRule(int rule) {
    const QString name = (rule == 0 ? RimbulEmas : RimbulAsli)->text();
    const bool may =
        MayLose(Losing::NewGame, Say("Mula permainan baru dengan ", "Start a new game with ") + name + "?");
    if (!may) {
        // Declined, the buttons show the game's rule again; their handlers must not run.
        const QSignalBlocker emas(RimbulEmas), asli(RimbulAsli);
        (game.rules().openingRule == 0 ? RimbulEmas : RimbulAsli)->setChecked(true);
    }
    return may;
}

bool TForm1::MayOpenAnother() { return MayLose(Losing::Opening, Say("Buka permainan lain?", "Open another game?")); }

bool TForm1::MayClose() {
    // Over a box that is up, nothing more is asked: the close ends the program as it did.
    if (endRequested || QApplication::activeModalWidget()) return true;
    return MayLose(Losing::Quitting, Say("Keluar dari Rimbul?", "Quit Rimbul?"));
}

void TForm1::EndNow() {
    endRequested = true;
    close();
    // A close already under way, its question up, is not started again: the event loops end
    // instead, the question's among them, and that close goes on to the end.
    if (!closing) QCoreApplication::quit();
}
