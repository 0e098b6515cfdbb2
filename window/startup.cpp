// The start-up of the main window, its layout for the screen, and its closing.
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QThread>

#include <algorithm>

#include "guidance/flash.h"
#include "window/accessnames.h"
#include "window/gui.h"
#include "platform/stopsignals.h"
#include "platform/system.h"
#include "render/sprites.h"
#include "session/geometry.h"

TForm1::TForm1(QWidget* owner, const otak::SearchOptions& search) : TForm1(owner, search, QString()) {}

TForm1::TForm1(QWidget* owner, const otak::SearchOptions& search, const QString& settingsFile)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game(&thinkingBridge, search),
      settingsFile(settingsFile),
      preferences(prefs::load(settingsFile)) {
    setObjectName("Form1");
    setWindowTitle(" ");
    setFont(plat::sansFont(11));
    CreateControls();
    CreateMenu();
    CreateStatusLine();
    ConnectBoardInput();
    // Keyboard preview: the window sees the keys typed in any of its controls first.
    QCoreApplication::instance()->installEventFilter(this);
    DemoGame->onClick = [this](QObject* sender) {
        if (MayStartDemo()) DemoGameClick(sender);
    };
    LoadBuiltInPictures();

    // 1. The application's hooks. The idle hook does nothing until the timer is enabled.
    plat::Application& application = plat::Application::instance();
    application.setOnHelp([this](plat::HelpCommand command, const QString& data, bool& callHelp) {
        return AppHelp(command, data, callHelp);
    });
    application.setOnIdle([this](QObject* sender, bool& done) { AppIdle(sender, done); });

    // 2, 3. The language question on the splash window; only "Melayu Brunei" means Malay.
    flashForm = new TFlashForm(this);
    // The language chosen last time is the one offered first.
    flashForm->offerFirst(preferences.melayu);
    melayu = flashForm->exec() == plat::mrYes;

    // 4. The window is designed in Malay.
    if (!melayu) ApplyEnglishCaptions();
    SetUpKeyboard();
    SetUpGameFiles();
    SetUpRecord();
    SetUpAsking();
    SetUpPace();
    SetUpLanguageMenu();
    SetUpBoardNumbers();
    SetUpBoardNews();
    SetUpPossibleMoves();
    nameWindowControls(*this);

    // 5. The English button becomes the about box's close button.
    flashForm->BruneiButton->hide();
    flashForm->EnglishButton->hide();
    flashForm->Question->hide();
    flashForm->EnglishButton->setText(Say("Bah", "OK"));
    // Asked, the window is the splash: the game's name and version, no question any more.
    flashForm->setAccessibleName("Rimbul Emas");
    flashForm->setAccessibleDescription(flashForm->Label1->text());

    // 6. The splash stays up while the start-up goes on. Only paint and expose events are let
    // through, so that it is drawn before the thread is kept busy.
    flashForm->show();
    flashForm->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // 7. Nothing to paint until the first game is set up.

    // 8, 9. The pattern list, numbered from 1.
    for (int i = 0; otak::patternTable[i].name != nullptr; ++i) {
        corakListBox->addItem(QString::number(i + 1) + " " + QString::fromLatin1(otak::patternTable[i].name));
    }
    if (corakListBox->count() < 10) BetaSticker->show();

    // 10, 11. The board's size follows the screen's height.
    game.setCellSize(session::cellSizeForScreen(plat::screenHeight()));
    LayOut();

    // 12. The off-screen pictures.
    boardView.resize(session::boardSide(game.cellSize()));
    spriteSheet.createBitmaps(session::boardSide(game.cellSize()));

    // 13, 14. The built-in theme, then the theme files (which start the splash clock).
    AddThemeItems(Say("Butang-butang Bertaburan", "Buttons"), -1);
    discoverThemes();

    // 15.
    DisableMissingManual();
    Timer->setEnabled(true);

    // 16. The built-in theme's board and pieces.
    BoardTheme->item(0)->click();

    // 17. The first game, against "Ambuyat".
    NoviceClick(nullptr);

    // The settings chosen last time, in place of the above where they differ.
    RestorePreferences();

    // 18.
    WaitForSplashTime();
    flashForm->hide();
}

TForm1::~TForm1() {
    // The worker stops thinking before anything it reports to goes.
    game.stopThinking();
    QCoreApplication::instance()->removeEventFilter(this);
    plat::Application& application = plat::Application::instance();
    application.setOnHelp(nullptr);
    application.setOnIdle(nullptr);
}

void TForm1::LoadBuiltInPictures() {
    RBBackButang = QImage(":/assets/RBBackButang.png").convertToFormat(QImage::Format_RGB32);
    RBPieceButang = QImage(":/assets/RBPieceButang.png").convertToFormat(QImage::Format_RGB32);
    guideImage = QImage(":/assets/guideImage.png").convertToFormat(QImage::Format_RGB32);
    RBBackButang2x = QImage(":/assets/RBBackButang@2x.png").convertToFormat(QImage::Format_RGB32);
    RBPieceButang2x = QImage(":/assets/RBPieceButang@2x.png").convertToFormat(QImage::Format_RGB32);
    guideImage2x = QImage(":/assets/guideImage@2x.png").convertToFormat(QImage::Format_RGB32);
    boardView.setGuidePicture({guideImage, guideImage2x});
}

void TForm1::LayOut() {
    const int board = session::boardSide(game.cellSize());
    plat::place(BoardDisplay, 0, 0, board, board);
    BoardDisplay->resizeSurface();
    BoardDisplay->setCursor(Qt::PointingHandCursor);
    BoardDisplay->setFocusPolicy(Qt::StrongFocus);

    for (plat::Panel* panel : {scorePanel, modePanel}) {
        panel->setGeometry(board, 0, 209, board);
        panel->setFixedSize(209, board);
    }

    const int listHeight = modePanel->height() - corakListBox->y() - computerPlayButton->height() - 10;
    corakListBox->setFixedHeight(listHeight);
    computerPlayButton->move(computerPlayButton->x(), corakListBox->y() + listHeight + 5);

    Memo->setGeometry(board + 209, 0, 200, board);
    Memo->setFixedSize(200, board);
    Memo->hide();

    SetClientSize(board + 209, board);
}

void TForm1::SetClientSize(int width, int height) {
    client->setFixedSize(width, height);
    int menuHeight = menuBar()->heightForWidth(width);
    if (menuHeight < 0) menuHeight = menuBar()->sizeHint().height();
    // The status line adds below the client area as the menu bar does above it.
    setFixedSize(width, height + menuHeight + statusBar()->sizeHint().height());
}

void TForm1::DisableMissingManual() {
    const QString manual = plat::programFolder() + "/" + Say("CaraBermain.pdf", "HowToPlay2.pdf");
    if (!QFileInfo::exists(manual)) ReadPDF->setEnabled(false);
}

void TForm1::WaitForSplashTime() {
    // No events are processed: the game must not start moving under the splash.
    for (;;) {
        // Asked to stop meanwhile: there is no game to show the splash for.
        if (plat::StopSignals::requested()) return;
        const std::int32_t now = otak::readClock();
        if (now < 0) return;  // a failed clock cannot be waited on
        const std::int32_t elapsed = now - splashMark;
        if (elapsed >= 2000) return;
        QThread::msleep(std::min<unsigned long>(2000 - elapsed, 10));
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce) return;
    shownOnce = true;
    // The board has the keyboard first: a player can start with the arrows.
    BoardDisplay->setFocus();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize outer = frameGeometry().size();
        move(std::max(area.x(), area.x() + (area.width() - outer.width()) / 2),
             std::max(area.y(), area.y() + (area.height() - outer.height()) / 2));
    }
}

void TForm1::FormClose(QObject*, plat::CloseAction& Action) { Action = plat::CloseAction::Free; }

void TForm1::closeEvent(QCloseEvent* event) {
    // A game under way is not lost without a question (asking.cpp).
    if (!MayClose()) {
        event->ignore();
        return;
    }
    plat::CloseAction action = plat::CloseAction::Hide;
    FormClose(this, action);
    switch (action) {
    case plat::CloseAction::None:
        event->ignore();
        return;
    case plat::CloseAction::Free:
        closing = true;
        // The computer stops thinking; destroying the main window ends the application with it.
        game.stopThinking();
        setAttribute(Qt::WA_DeleteOnClose);
        QMainWindow::closeEvent(event);
        QCoreApplication::quit();
        return;
    case plat::CloseAction::Minimize:
        event->ignore();
        showMinimized();
        return;
    case plat::CloseAction::Hide:
        QMainWindow::closeEvent(event);
        return;
    }
}
