// The main window as designed: every control at its place with its font, colour and Malay
// caption, and the main menu. The start-up then lays the board and panels out for the
// screen, and the English captions replace the Malay ones when English is chosen.
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "window/gui.h"

namespace {

// Builds the main window's widgets and menu tree and connects their events to the form's handlers.
// CreateControls makes the widgets from the outside in, since each needs its parent first, and
// CreateMenu makes the items before joining them into menus. Both store what they make in the
// form's fields, through which the rest of the window code works. So both must have run before
// ApplyEnglishCaptions, which changes captions through those fields, and CreateMenu before
// SetUpGameFiles, which appends to NewGame. Events reach the form through lambdas that capture
// `this`.
const QColor kBlue(0, 0, 255);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kYellow(255, 255, 0);

// Hands back the pointer it was given, with its own type, so that a control can be created, named
// and stored in its field in one expression without a cast.
template <typename Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

// x and y count from the parent's corner: computerWin at (16, 16) in a card at (8, 10) stands at
// (24, 26) on the score panel.
QLabel* fixedLabel(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h) {
    auto* label = named(new QLabel(caption, parent), name);
    plat::place(label, x, y, w, h);
    return label;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* button = named(new QRadioButton(caption, parent), name);
    plat::place(button, x, y, 113, 17);
    return button;
}

// The height of 73 decides the spacing of the score panel's buttons: the one at y 224 ends at 297,
// which leaves 7 before the next at 304.
plat::Button* bigButton(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* button = named(new plat::Button(caption, parent), name);
    plat::place(button, x, y, 193, 73);
    button->setFont(plat::sansFont(24, true));
    plat::setTextColour(button, kBlue);
    return button;
}

}  // namespace

void TForm1::CreateControls() {
    client = named(new QWidget(this), "client");
    // The main window takes ownership of `client` and keeps it filling the space below the menu
    // bar, so the board and panels, as its children, are measured from there.
    setCentralWidget(client);

    BoardDisplay = named(new plat::PaintBox(client), "BoardDisplay");
    plat::setBackgroundColour(BoardDisplay, Qt::black);
    BoardDisplay->onPaint = [this](QObject* sender) { BoardDisplayPaint(sender); };

    // The score panel: the two players' cards, this game's result and the game buttons.
    scorePanel = named(new plat::Panel(client), "scorePanel");
    // The cards and buttons start at x 8 and are 193 wide, so 209 leaves the same margin of 8 on
    // the right. Only the width is fixed; the height stays free for the layout.
    scorePanel->setFixedWidth(209);

    computerCard = named(new QGroupBox("computerCard", scorePanel), "computerCard");
    plat::place(computerCard, 8, 10, 193, 55);
    computerWin = fixedLabel(computerCard, "computerWin", "computerWin", 16, 16, 161, 16);
    computerTotalEat = fixedLabel(computerCard, "computerTotalEat", "computerTotalEat", 16, 32, 169, 16);

    humanCard = named(new QGroupBox("humanCard", scorePanel), "humanCard");
    plat::place(humanCard, 8, 72, 193, 57);
    humanWin = fixedLabel(humanCard, "humanWin", "humanWin", 16, 16, 161, 16);
    humanTotalEat = fixedLabel(humanCard, "humanTotalEat", "humanTotalEat", 16, 32, 161, 16);

    gameCard = named(new QGroupBox("Permainan sekarang", scorePanel), "gameCard");
    plat::place(gameCard, 8, 144, 193, 73);
    gameResult = fixedLabel(gameCard, "gameResult", "0 - 0", 8, 32, 177, 25);
    gameResult->setAlignment(Qt::AlignCenter);
    gameResult->setFont(plat::sansFont(16, true));

    sintakButton = bigButton(scorePanel, "sintakButton", "Sintak", 8, 224);
    sintakButton->onClick = [this](QObject* sender) { sintakButtonClick(sender); };
    SintakNote = fixedLabel(scorePanel, "SintakNote", "", 32, 232, 145, 17);
    SintakNote->setAlignment(Qt::AlignCenter);
    SintakNote->setFont(plat::sansFont(11));
    plat::setTextColour(SintakNote, kGrey);
    // The note lies over the button; a click on it is a click on the button.
    SintakNote->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Button and note are both children of scorePanel, so their stacking order decides which is
    // seen; below the button the note would be covered. Its span, 32 to 177, has the same centre
    // as the button's, 8 to 201.
    SintakNote->raise();

    mainLagiButton = bigButton(scorePanel, "mainLagiButton", "Main Lagi", 8, 304);
    mainLagiButton->onClick = [this](QObject* sender) { mainLagiButtonClick(sender); };

    // The options panel, beside the board until the game's first capture.
    modePanel = named(new plat::Panel(client), "modePanel");
    modePanel->setFixedWidth(209);
    // A widget hidden explicitly stays hidden when its parent is shown, so the panel appears only
    // once it is itself shown.
    modePanel->hide();

    GerakAwalBox = named(new QGroupBox("Gerak Awal", modePanel), "GerakAwalBox");
    plat::place(GerakAwalBox, 8, 8, 185, 57);
    RimbulEmas = radio(GerakAwalBox, "RimbulEmas", "Rimbul Emas", 16, 16);
    RimbulAsli = radio(GerakAwalBox, "RimbulAsli", "Rimbul Asli", 16, 32);
    // Checked before `toggled` is connected, so that setting the default here does not run the
    // click handler, which would act as if the player had chosen.
    RimbulEmas->setChecked(true);
    // Each pair is its own group; the panel's radio buttons must not interfere with those
    // of the frame inside it.
    auto* openingGroup = new QButtonGroup(this);
    openingGroup->addButton(RimbulEmas);
    openingGroup->addButton(RimbulAsli);
    // `toggled` comes from both buttons of a pair at a change, and testing `on` lets only the
    // newly checked one act. It also comes when code calls setChecked, which is why OpenGameFile
    // blocks these signals while it shows a file's rules. The 0 here and the 1 below are the
    // values of openingRule.
    connect(RimbulEmas, &QRadioButton::toggled, this, [this](bool on) {
        if (on && MayChooseOpeningRule(0)) RimbulEmasClick(RimbulEmas);
    });
    connect(RimbulAsli, &QRadioButton::toggled, this, [this](bool on) {
        if (on && MayChooseOpeningRule(1)) RimbulAsliClick(RimbulAsli);
    });

    pilihKasKad = named(new QGroupBox("Cara Pilih Kas", modePanel), "pilihKasKad");
    plat::place(pilihKasKad, 8, 72, 185, 57);
    // The two buttons stand on the panel itself, over the frame.
    mainSorongButton = radio(modePanel, "mainSorongButton", "Main Sorong", 24, 88);
    mainLompatButton = radio(modePanel, "mainLompatButton", "Main Lompat", 24, 104);
    mainSorongButton->setChecked(true);
    auto* kasGroup = new QButtonGroup(this);
    kasGroup->addButton(mainSorongButton);
    kasGroup->addButton(mainLompatButton);
    for (QRadioButton* button : {mainSorongButton, mainLompatButton}) {
        // `button` is captured by value because the lambda outlives the loop variable; the one
        // handler then learns from its argument which mode was chosen.
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on) mainSorongButtonClick(button);
        });
    }

    CorakLabel = named(new QLabel("Corak", modePanel), "CorakLabel");
    CorakLabel->move(16, 144);
    // The label is as wide as its text, so each change of caption needs this call again, as
    // ApplyEnglishCaptions does.
    CorakLabel->adjustSize();

    Bevel1 = named(new QFrame(modePanel), "Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    plat::place(Bevel1, 150, 134, 37, 37);
    patternIcon = named(new plat::PaintBox(modePanel), "patternIcon");
    // Leaves 2 pixels of the bevel visible on every side: the bevel spans 150 to 187 across, the
    // icon 152 to 185. The size is set before resizeSurface is called.
    plat::place(patternIcon, 152, 136, 33, 33);
    patternIcon->resizeSurface();
    patternIcon->onPaint = [this](QObject* sender) { patternIconPaint(sender); };

    corakListBox = named(new plat::ListBox(modePanel), "corakListBox");
    corakListBox->setItemHeight(13);
    corakListBox->setGeometry(8, 176, 193, 100);
    // Pins the width alone, so a later layout can change the list's height without changing its
    // width.
    corakListBox->setFixedWidth(193);
    corakListBox->onClick = [this](QObject* sender) {
        // The index is read at the moment of the click, so the question is about the pattern just
        // picked, and the handler runs only if the answer is yes.
        if (MayChoosePattern(corakListBox->itemIndex())) corakListBoxClick(sender);
    };

    computerPlayButton = named(new plat::Button("computerPlayButton", modePanel), "computerPlayButton");
    plat::place(computerPlayButton, 32, 408, 153, 25);
    computerPlayButton->onClick = [this](QObject* sender) { computerPlayButtonClick(sender); };

    BetaSticker = named(new plat::Panel(modePanel, "Beta Version 8"), "BetaSticker");
    plat::place(BetaSticker, 16, 240, 177, 65);
    plat::setBackgroundColour(BetaSticker, kSilver);
    plat::setTextColour(BetaSticker, kYellow);
    BetaSticker->setFont(plat::sansFont(24));
    BetaSticker->hide();

    Memo = named(new QPlainTextEdit(client), "Memo");
    // Read-only stops the user's typing, not text set by the program.
    Memo->setReadOnly(true);
    Memo->hide();
    memoTrace.attach(Memo);

    Timer = named(new plat::Timer(this, 50), "Timer");
    Timer->onTimer = [this](QObject* sender) { TimerTimer(sender); };
}

void TForm1::CreateMenu() {
    // Without a handler the item gets no onClick, as for those that only open a submenu. `handler`
    // is captured by value, since the parameter is gone by the time the item is clicked.
    auto item = [this](const char* name, const QString& caption, void (TForm1::*handler)(QObject*) = nullptr) {
        auto* menuItem = named(new plat::MenuItem(caption, this), name);
        if (handler) menuItem->onClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
        return menuItem;
    };
    // Makes a new item at each call, because every dividing line needs an item of its own.
    auto separator = [this] { return new plat::MenuItem("-", this); };

    NewGame = item("NewGame", "Main Baru");
    Cakoi = item("Cakoi", "Lawan Cakoi", &TForm1::CakoiClick);
    Novice = item("Novice", "Lawan Ambuyat", &TForm1::NoviceClick);
    Master = item("Master", "Lawan Belacan", &TForm1::MasterClick);
    GrandMaster = item("GrandMaster", "Lawan Cincaluk", &TForm1::GrandMasterClick);
    DemoGame = item("DemoGame", "Ala");
    DuaPemainMenu = item("DuaPemainMenu", "Dua Pemain", &TForm1::DuaPemainMenuClick);
    NewGame->add(Cakoi);
    NewGame->add(separator());
    NewGame->add(Novice);
    NewGame->add(Master);
    NewGame->add(GrandMaster);
    NewGame->add(separator());
    NewGame->add(DemoGame);
    NewGame->add(DuaPemainMenu);

    NewTheme = item("NewTheme", "Reka Bentuk");
    // Both submenus start empty. NotePlayersTheme and GiveBackAfterDemo identify a theme by its
    // position in them, so the order in which themes are added matters.
    BoardTheme = item("BoardTheme", "Papan dan Buah");
    PieceTheme = item("PieceTheme", "Buah");
    NewTheme->add(BoardTheme);
    NewTheme->add(PieceTheme);

    HelpMenu = item("HelpMenu", "Bantu");
    JumpaCikgu = item("JumpaCikgu", "Tunjuk Ajar Semasa Main", &TForm1::JumpaCikguClick);
    PetunjukMenu = item("PetunjukMenu", "Petunjuk", &TForm1::PetunjukMenuClick);
    // H alone, without a modifier. A second action with the same key in this window would make the
    // shortcut ambiguous, and Qt would then trigger neither.
    PetunjukMenu->setShortcut(QKeySequence(Qt::Key_H));
    ReadPDF = item("ReadPDF", "Cara Main", &TForm1::ReadPDFClick);
    PenyumbangMenu = item("PenyumbangMenu", "Penyumbang", &TForm1::PenyumbangMenuClick);
    PerihalMenu = item("PerihalMenu", "Perihal", &TForm1::PerihalMenuClick);
    PerihalMenu->setShortcut(QKeySequence(Qt::Key_F1));
    HelpMenu->add(JumpaCikgu);
    HelpMenu->add(PetunjukMenu);
    HelpMenu->add(separator());
    HelpMenu->add(ReadPDF);
    HelpMenu->add(separator());
    HelpMenu->add(PenyumbangMenu);
    HelpMenu->add(PerihalMenu);

    for (plat::MenuItem* top : {NewGame, NewTheme, HelpMenu}) top->setHelpContext(1);

    MainMenu = new plat::MainMenu(menuBar());
    MainMenu->add(NewGame);
    MainMenu->add(NewTheme);
    MainMenu->add(HelpMenu);
    // The shortcuts work wherever the focus is in this window, menus closed.
    addAction(PerihalMenu->action());
    addAction(PetunjukMenu->action());
}
