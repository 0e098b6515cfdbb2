// Games kept in files: Open, Save and Save As at the end of the New Game menu, the desktop's
// own file dialogs for "*.rimbul" files, and the window's title naming the file once the game
// on the board has been saved or opened. A file is written whole or not at all; whatever
// fails (a file that is no game of ours, a full disk, a folder that cannot be written) is
// told in a box in the interface language, and the game on the board goes on as it was.
//
// The file belongs to the game: the next game (a new one, the demo's next, an undo back to
// the start) is no file's until it is saved in turn.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <string>

#include "engine/gamefile.h"
#include "platform/dialogs.h"
#include "platform/savefile.h"
#include "window/gui.h"

namespace {

constexpr const char* kSuffix = "rimbul";

// A caption with its mnemonic marked by an ampersand, in each language.
struct Marked {
    plat::MenuItem* item;
    const char* malay;
    const char* english;
};

// Why the reader refused the file, with the line at fault, in the interface language.
QString readingFault(const TForm1& w, const otak::GameFileError& error) {
    const QString detail = QString::fromUtf8(error.detail.data(), qsizetype(error.detail.size()));
    QString why;
    switch (error.kind) {
    case otak::GameFileError::None:
        break;
    case otak::GameFileError::TooLarge:
        why = w.Say("Fail ani terlampau besar untuk permainan Rimbul.", "The file is too large for a Rimbul game.");
        break;
    case otak::GameFileError::NotText:
        why = w.Say("Ada bait yang bukan tulisan UTF-8.", "It holds bytes that are not UTF-8 text.");
        break;
    case otak::GameFileError::NotAGameFile:
        why = w.Say("Ani bukan fail permainan Rimbul.", "This is not a Rimbul game file.");
        break;
    case otak::GameFileError::UnknownVersion:
        why = w.Say("Permainan ani disimpan oleh Rimbul yang lebih baharu (versi format %1).",
                    "The game was kept by a newer Rimbul (format version %1).")
                  .arg(detail);
        break;
    case otak::GameFileError::Truncated:
        why = w.Say("Fail ani inda lengkap: baris \"%1\" tiada.", "The file is incomplete: the \"%1\" line is missing.")
                  .arg(detail);
        break;
    case otak::GameFileError::BadLine:
        why = w.Say("Baris ani inda difahami: %1", "This line is not understood: %1").arg(detail);
        break;
    case otak::GameFileError::UnknownPattern:
        why = w.Say("Inda ada corak bernombor %1.", "There is no pattern number %1.").arg(detail);
        break;
    case otak::GameFileError::IllegalMove:
        why = w.Say("Langkah %1 inda dibenarkan di situ.", "The move %1 is not allowed there.").arg(detail);
        break;
    case otak::GameFileError::AmbiguousMove:
        why = w.Say("Langkah %1 dapat memakan lebih daripada satu barisan: sebutkan barisan yang dimakan.",
                    "The move %1 can capture more than one run: the run it captures must be named.")
                  .arg(detail);
        break;
    case otak::GameFileError::BadReview:
        why =
            w.Say("Kajian ani inda sepadan dengan langkahnya: %1", "This review does not fit its move: %1").arg(detail);
        break;
    case otak::GameFileError::WrongResult:
        why = w.Say("Keputusan ani bukan keputusan permainan atu: %1", "This result is not the game's: %1").arg(detail);
        break;
    }
    if (why.isEmpty()) why = w.Say("Fail ani inda dapat dibaca.", "The file cannot be read.");
    if (error.line > 0) why = w.Say("Baris %1: ", "Line %1: ").arg(error.line) + why;
    return why;
}

// The system's own words for what went wrong.
QString systemWords(const std::string& why) { return QString::fromLocal8Bit(why.data(), qsizetype(why.size())); }

}  // namespace

void TForm1::SetUpGameFiles() {
    auto item = [this](const char* name, const QString& caption, void (TForm1::*handler)(QObject*)) {
        auto* menuItem = new plat::MenuItem(caption, this);
        menuItem->setObjectName(name);
        menuItem->onClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
        return menuItem;
    };
    BukaMenu = item("BukaMenu", Say("Buka...", "Open..."), &TForm1::BukaMenuClick);
    SimpanMenu = item("SimpanMenu", Say("Simpan", "Save"), &TForm1::SimpanMenuClick);
    SimpanSebagaiMenu =
        item("SimpanSebagaiMenu", Say("Simpan Sebagai...", "Save As..."), &TForm1::SimpanSebagaiMenuClick);
    NewGame->add(new plat::MenuItem("-", this));
    NewGame->add(BukaMenu);
    NewGame->add(SimpanMenu);
    NewGame->add(SimpanSebagaiMenu);
    BukaMenu->setShortcut(Qt::CTRL | Qt::Key_O);
    SimpanMenu->setShortcut(Qt::CTRL | Qt::Key_S);
    SimpanSebagaiMenu->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    // The shortcuts work wherever the focus is in this window, menus closed.
    for (plat::MenuItem* menuItem : {BukaMenu, SimpanMenu, SimpanSebagaiMenu}) addAction(menuItem->action());

    // Letters that no other item of the New Game menu has, in either language.
    const Marked marks[] = {
        {BukaMenu, "B&uka...", "&Open..."},
        {SimpanMenu, "Si&mpan", "&Save"},
        {SimpanSebagaiMenu, "Simpan Seba&gai...", "Sa&ve As..."},
    };
    for (const Marked& m : marks) {
        const QString marked = Say(m.malay, m.english);
        m.item->setMnemonicAt(int(marked.indexOf('&')));
    }
}

void TForm1::ShowTitle() {
    QString title = "Rimbul Emas: " + QString::fromLatin1(otak::patternTable[game.corakIndex()].name);
    // The file first, as desktops name a document before its program.
    if (!gameFilePath.isEmpty()) title = QFileInfo(gameFilePath).fileName() + QString::fromUtf8(" \u2014 ") + title;
    setWindowTitle(title);
}

QString TForm1::AskGameFile(bool saving) {
    SettleForBox();
    QString folder = gameFolder;
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    QFileDialog dialog(this, saving ? Say("Simpan Permainan", "Save Game") : Say("Buka Permainan", "Open Game"),
                       folder);
    dialog.setNameFilters(
        {Say("Permainan Rimbul (*.rimbul)", "Rimbul games (*.rimbul)"), Say("Semua fail (*)", "All files (*)")});
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(kSuffix);
        // The game's own file again, or a name that says which game it is.
        const QString name = gameFilePath.isEmpty()
                                 ? QString::fromLatin1(otak::patternTable[game.corakIndex()].name) + " " +
                                       QDate::currentDate().toString(Qt::ISODate) + "." + kSuffix
                                 : QFileInfo(gameFilePath).fileName();
        dialog.selectFile(name);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const QString path = dialog.selectedFiles().constFirst();
    gameFolder = QFileInfo(path).absolutePath();
    return path;
}

bool TForm1::SaveGameFile(const QString& path) {
    otak::GameFile file = game.keptGame();
    file.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    std::string why;
    if (!plat::saveWhole(QFile::encodeName(path).toStdString(), otak::writeGameFile(file), why)) {
        plat::showErrorBox(Say("Permainan inda dapat disimpan:", "The game could not be saved:") + "\n" + path +
                           "\n\n" + systemWords(why) + "\n\n" +
                           Say("Fail yang sudah ada di situ inda berubah.", "A file already there is left as it was."));
        return false;
    }
    gameFilePath = QFileInfo(path).absoluteFilePath();
    NoteGameKept();
    ShowTitle();
    return true;
}

bool TForm1::OpenGameFile(const QString& path) {
    SettleForBox();
    const QString cannot = Say("Permainan inda dapat dibuka:", "The game could not be opened:") + "\n" + path + "\n\n";
    std::string text, why;
    switch (plat::readWhole(QFile::encodeName(path).toStdString(), otak::kGameFileMostBytes, text, why)) {
    case plat::ReadStatus::Read:
        break;
    case plat::ReadStatus::TooLarge: {
        otak::GameFileError tooLarge;
        tooLarge.kind = otak::GameFileError::TooLarge;
        plat::showErrorBox(cannot + readingFault(*this, tooLarge));
        return false;
    }
    case plat::ReadStatus::Failed:
        plat::showErrorBox(cannot + systemWords(why));
        return false;
    }
    otak::GameFile file;
    const otak::GameFileError error = otak::readGameFile(text, file);
    if (error.kind != otak::GameFileError::None) {
        plat::showErrorBox(cannot + readingFault(*this, error));
        return false;
    }
    const session::Changes changes = game.openGame(file);
    if (changes == session::NothingChanged) {
        plat::showErrorBox(
            cannot + Say("Permainan dalam fail ani inda dapat dimainkan.", "The game in this file cannot be played."));
        return false;
    }
    // The options show the game's rules before the new game's panels read them back; their
    // handlers would start a game of their own.
    for (QRadioButton* button : {RimbulEmas, RimbulAsli, mainSorongButton, mainLompatButton})
        button->blockSignals(true);
    (game.rules().openingRule == 0 ? RimbulEmas : RimbulAsli)->setChecked(true);
    (game.rules().kasJump == 0 ? mainSorongButton : mainLompatButton)->setChecked(true);
    for (QRadioButton* button : {RimbulEmas, RimbulAsli, mainSorongButton, mainLompatButton})
        button->blockSignals(false);
    if (!game.demoRunning()) ShowNewGameShortcut(game.twoPlayers() ? -1 : game.opponentLevel());
    Show(changes);
    gameFilePath = QFileInfo(path).absoluteFilePath();
    gameFolder = QFileInfo(gameFilePath).absolutePath();
    NoteGameKept();
    ShowTitle();
    return true;
}

void TForm1::BukaMenuClick(QObject*) {
    if (!MayOpenAnother()) return;
    const QString path = AskGameFile(false);
    if (!path.isEmpty()) OpenGameFile(path);
}

void TForm1::SimpanMenuClick(QObject*) {
    // A game never kept is asked a name for, as Save As asks.
    if (gameFilePath.isEmpty()) {
        SimpanSebagaiMenuClick(nullptr);
        return;
    }
    SettleForBox();
    SaveGameFile(gameFilePath);
}

void TForm1::SimpanSebagaiMenuClick(QObject*) {
    const QString path = AskGameFile(true);
    if (!path.isEmpty()) SaveGameFile(path);
}
