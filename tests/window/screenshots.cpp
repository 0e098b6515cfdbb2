// Not a test: pictures of the real windows for a person to look at, taken on a real display
// (for instance under xvfb-run). Writes into the folder given as the first argument:
//   options.png   the main window before the first capture, with the theme menu open
//   score.png     the score panel with large counts
//   about.png     the about box          credits.png  the credits window
//   teacher.png   guided play: the teacher window over the board
//   diagram.png, diagram-title.png, board.png   what Ctrl+C, Ctrl+E and Ctrl+D copy in
//                 author mode (the PNG half of the clipboard offer)
//   lit-opening-*.png, lit-kasmove-*.png, tip-*.png   what the board lights up in every
//                 board theme, and its tooltips (highlight_shots.h)
// A third argument names the folder taken as the program's own (for its Themes).
// The second argument "ms" answers the language question in Malay, anything else English.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <utility>

#include "guidance/flash.h"
#include "window/gui.h"
#include "tests/window/highlight_shots.h"
#include "guidance/penyumbang.h"
#include "platform/system.h"
#include "tests/support/form_probe.h"
#include "guidance/teacher.h"

namespace {

QString folder;

void shoot(const QString& name) {
    QApplication::processEvents();
    QTest::qWait(300);
    // Just the program's windows: everything visible, with a small margin.
    QRect area;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) area = area.united(window->frameGeometry());
    }
    area.adjust(-10, -10, 10, 10);
    QScreen* screen = QGuiApplication::primaryScreen();
    screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(folder + "/" + name);
    std::printf("wrote %s\n", qPrintable(folder + "/" + name));
}

void answerLanguage(bool malay) {
    QTimer::singleShot(100, [malay] {
        auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget());
        if (!form) return;
        shoot("language.png");
        (malay ? form->BruneiButton : form->EnglishButton)->click();
    });
}

void closeModalLater(const QString& name) {
    QTimer::singleShot(300, [name] {
        shoot(name);
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    folder = argc > 1 ? argv[1] : ".";
    const bool malay = argc > 2 && QString(argv[2]) == "ms";

    if (argc > 3) plat::setProgramFolderForTesting(argv[3]);
    answerLanguage(malay);
    auto* form = new TForm1;
    Penyumbang = new TPenyumbangForm;
    Cikgu = new TCikgu;
    form->AttachTeacher();
    form->show();
    QTest::qWait(300);

    form->NewTheme->menu()->popup(form->mapToGlobal(QPoint(80, 20)));
    QTest::qWait(100);
    form->BoardTheme->action()->hover();
    QTimer::singleShot(100, [form] { form->NewTheme->menu()->setActiveAction(form->BoardTheme->action()); });
    shoot("options.png");
    form->NewTheme->menu()->close();
    form->HelpMenu->menu()->popup(form->mapToGlobal(QPoint(160, 20)));
    shoot("helpmenu.png");
    form->HelpMenu->menu()->close();

    // Every file theme, board and pieces.
    for (int i = 1; i < form->BoardTheme->count(); ++i) {
        form->BoardTheme->item(i)->click();
        shoot(QString("theme%1.png").arg(i));
    }
    form->BoardTheme->item(0)->click();
    shootHighlights(*form, shoot);

    // Large counts in the score panel.
    TForm1Probe probe(*form);
    probe.computerWins = 123;
    probe.humanWins = 4567;
    probe.computerTotal = 12345;
    probe.humanTotal = 123456;
    (*probe.gameBoard)[otak::captured + 0] = 118;
    (*probe.gameBoard)[otak::captured + 1] = 120;
    form->SintakNote->setText(malay ? "Sudah 12 kali" : "Number of undos: 12");
    form->modePanel->hide();
    form->scorePanel->show();
    form->mainLagiButton->show();
    form->UpdateScoreboard();
    shoot("score.png");

    // Guided play on a fresh game: the teacher's words and its highlighted column.
    form->corakListBoxClick(nullptr);
    form->JumpaCikgu->action()->trigger();
    QTest::qWait(700);
    shoot("teacher.png");

    // Author mode by the hot spots, then the three copy keys.
    Penyumbang->show();
    QTest::qWait(200);
    for (int spot : {1, 2, 2, 1, 2, 1}) {
        QTest::mouseClick(spot == 1 ? Penyumbang->PaintBox1 : Penyumbang->PaintBox2, Qt::LeftButton);
    }
    Penyumbang->hide();
    for (auto [key, name] : {std::pair{Qt::Key_C, "diagram.png"}, std::pair{Qt::Key_E, "diagram-title.png"},
                             std::pair{Qt::Key_D, "board.png"}}) {
        QTest::keyClick(form, key, Qt::ControlModifier);
        const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
        QImage copied;
        if (offer) copied.loadFromData(offer->data("image/png"), "PNG");
        copied.save(folder + "/" + name);
        std::printf("wrote %s (%s)\n", qPrintable(folder + "/" + name),
                    offer ? qPrintable(offer->formats().join(", ")) : "nothing on the clipboard");
    }
    form->JumpaCikgu->action()->trigger();

    closeModalLater("about.png");
    form->PerihalMenuClick(nullptr);
    closeModalLater("credits.png");
    form->PenyumbangMenuClick(nullptr);
    return 0;
}
