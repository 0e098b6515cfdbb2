// Switching the interface language while the program runs, from the Theme menu's Language
// submenu. The window is designed in Malay and English replaces its fixed captions at
// start-up (english.cpp, with the mnemonics of keyboard.cpp and gamefiles.cpp); a switch sets
// every one of them in the language chosen, in either direction, and composes again what
// other parts composed once: the players' names, the score, the undo note, the theme names,
// the about box's button, the record window, the teacher's title and words, the past
// position's band and the status line. The texts composed later pick their language at the
// moment they are set, as they always did.
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "guidance/flash.h"
#include "guidance/teacher.h"
#include "platform/system.h"
#include "render/themefiles.h"
#include "window/gui.h"
#include "window/recordform.h"

namespace {

// A caption as a menu shows it: the text without its ampersand, and where the ampersand stood.
void setMarkedCaption(plat::MenuItem* item, const QString& marked) {
    QString caption = marked;
    const int at = int(caption.indexOf('&'));
    if (at >= 0) caption.remove(at, 1);
    item->setCaption(caption);
    item->setMnemonicAt(at);
}

}  // namespace

void TForm1::Caption(plat::MenuItem* item, const char* malay, const char* english) {
    followedCaptions.push_back({item, malay, english});
    setMarkedCaption(item, QString::fromUtf8(melayu ? malay : english));
}

void TForm1::FollowLanguage(std::function<void()> apply) {
    apply();
    languageFollowers.push_back(std::move(apply));
}

void TForm1::SetUpLanguageMenu() {
    // The submenu names itself in both languages, so that it is found whichever is shown; each
    // language is named in its own words.
    BahasaMenu = new plat::MenuItem(QString(), this);
    BahasaMenu->setObjectName("BahasaMenu");
    Caption(BahasaMenu, "Ba&hasa (Language)", "&Language (Bahasa)");
    BahasaMelayu = new plat::MenuItem(QString(), this);
    BahasaMelayu->setObjectName("BahasaMelayu");
    Caption(BahasaMelayu, "&Melayu Brunei", "&Melayu Brunei");
    BahasaEnglish = new plat::MenuItem(QString(), this);
    BahasaEnglish->setObjectName("BahasaEnglish");
    Caption(BahasaEnglish, "&English", "&English");
    for (plat::MenuItem* item : {BahasaMelayu, BahasaEnglish}) {
        item->setRadioItem(true);
        BahasaMenu->add(item);
    }
    BahasaMelayu->onClick = [this](QObject*) { SwitchLanguage(true); };
    BahasaEnglish->onClick = [this](QObject*) { SwitchLanguage(false); };
    (melayu ? BahasaMelayu : BahasaEnglish)->setChecked(true);
    NewTheme->add(BahasaMenu);
}

void TForm1::SwitchLanguage(bool malay) {
    (malay ? BahasaMelayu : BahasaEnglish)->setChecked(true);
    if (malay == melayu) return;
    melayu = malay;

    // The menus as designed and as english.cpp, keyboard.cpp and gamefiles.cpp caption them
    // at start-up, with their mnemonics.
    struct Marked {
        plat::MenuItem* item;
        const char* malay;
        const char* english;
    };
    const Marked menus[] = {
        {NewGame, "&Main Baru", "&New Game"},
        {Cakoi, "Lawan &Cakoi", "Against &Cakoi"},
        {Novice, "Lawan &Ambuyat", "Against &Ambuyat"},
        {Master, "Lawan &Belacan", "Against &Belacan"},
        {GrandMaster, "Lawan C&incaluk", "Against C&incaluk"},
        {DemoGame, "A&la", "&Demo"},
        {DuaPemainMenu, "&Dua Pemain", "T&wo Players"},
        {SintakMenu, "&Sintak", "&Undo"},
        {KeluarMenu, "&Keluar", "&Quit"},
        {BukaMenu, "B&uka...", "&Open..."},
        {SimpanMenu, "Si&mpan", "&Save"},
        {SimpanSebagaiMenu, "Simpan Seba&gai...", "Sa&ve As..."},
        {NewTheme, "&Reka Bentuk", "&Theme"},
        {BoardTheme, "&Papan dan Buah", "&Board and Pieces"},
        {PieceTheme, "&Buah", "&Pieces"},
        {HelpMenu, "&Bantu", "&Help"},
        {JumpaCikgu, "&Tunjuk Ajar Semasa Main", "&Guided Play"},
        {PetunjukMenu, "Petunj&uk", "H&int"},
        {ReadPDF, "&Cara Main", "&How To Play"},
        {PenyumbangMenu, "&Penyumbang", "&Credit"},
        {PerihalMenu, "Pe&rihal", "&About"},
        {RekodMenu, "Re&kod Permainan", "Game &Record"},
    };
    for (const Marked& m : menus) {
        if (m.item) setMarkedCaption(m.item, QString::fromUtf8(melayu ? m.malay : m.english));
    }
    for (const FollowedCaption& c : followedCaptions) {
        setMarkedCaption(c.item, QString::fromUtf8(melayu ? c.malay : c.english));
    }

    // The theme names: the built-in theme's, and each theme file's own pair.
    const QString folder = render::themeFolder(plat::programFolder());
    QStringList malayNames, englishNames;
    for (int tag = 0; tag < themePiecePaths.size(); ++tag) {
        malayNames.append(QString());
        englishNames.append(QString());
    }
    for (const QString& file : render::listThemeFiles(folder)) {
        const std::optional<render::ThemeFile> theme = render::readThemeFile(folder, file);
        if (!theme) continue;
        const int tag = int(themePiecePaths.indexOf(theme->piecePath));
        if (tag < 0 || themeBoardPaths.value(tag) != theme->boardPath) continue;
        malayNames[tag] = theme->malayName;
        englishNames[tag] = theme->englishName;
    }
    for (plat::MenuItem* submenu : {BoardTheme, PieceTheme}) {
        for (int i = 0; i < submenu->count(); ++i) {
            plat::MenuItem* item = submenu->item(i);
            const int tag = item->tag();
            if (tag == -1) {
                item->setCaption(Say("Butang-butang Bertaburan", "Buttons"));
            } else if (!(melayu ? malayNames : englishNames).value(tag).isEmpty()) {
                item->setCaption((melayu ? malayNames : englishNames).value(tag));
            }
        }
    }

    // The panels' fixed captions.
    GerakAwalBox->setTitle(Say("Gerak Awal", "First Move"));
    RimbulEmas->setText("Rimbul Emas");
    RimbulAsli->setText(Say("Rimbul Asli", "Original Rimbul"));
    pilihKasKad->setTitle(Say("Cara Pilih Kas", "Kas Selection"));
    mainSorongButton->setText(Say("Main Sorong", "Sliding Play"));
    mainLompatButton->setText(Say("Main Lompat", "Jumping Play"));
    CorakLabel->setText(Say("Corak", "Pattern"));
    CorakLabel->adjustSize();
    gameCard->setTitle(Say("Permainan sekarang", "This Round"));
    sintakButton->setText(Say("Sintak", "Undo"));
    mainLagiButton->setText(Say("Main Lagi", "Play Again"));

    // What the game's moments composed once.
    if (game.started()) {
        ShowPlayerNames();
        ShowScore();
    }
    if (!SintakNote->text().isEmpty()) {
        const QString count = QString::number(game.scoreboard().sintakCount);
        SintakNote->setText(melayu ? "Sudah " + count + " kali" : "Number of undos: " + count);
    }
    if (flashForm) flashForm->EnglishButton->setText(Say("Bah", "OK"));
    // Each language has its own manual.
    ReadPDF->setEnabled(QFileInfo::exists(plat::programFolder() + "/" + Say("CaraBermain.pdf", "HowToPlay2.pdf")));

    // The other windows: the record window lists its moves again; the teacher, once placed,
    // is titled and speaks in the language.
    if (recordForm) recordForm->setLanguage(melayu);
    if (cikgu && cikgu->Tag != 0) cikgu->setWindowTitle(Say("Apa Nya Cigu", "Teacher Says"));
    if (cikgu && JumpaCikgu->checked()) refreshTeacher();
    if (pastBand) ShowPastBand();

    for (const std::function<void()>& apply : languageFollowers) apply();
    Remember([this](prefs::Preferences& p) { p.melayu = melayu; });
    UpdateStatusLine();
}
