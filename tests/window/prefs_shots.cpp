/*
 * Brings a live main window into one state after another and calls `shoot` with a file name at
 * each, leaving the capture itself to the caller. A second window with its own settings file gives
 * the language question first; then the given window goes through both languages, each pass
 * showing the speed menu, the language menu, the held demo and the running demo. Menus are opened
 * with popup(), which returns at once, so the code can go on to shoot them and must close them
 * itself.
 */
#include "tests/window/prefs_shots.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "guidance/flash.h"
#include "tests/support/form_probe.h"
#include "window/gui.h"

namespace {

// `submenu` of the Theme menu opened, its item `item` under the pointer.
void showSubmenu(TForm1& form, plat::MenuItem* submenu, plat::MenuItem* item) {
    QMenu* theme = form.NewTheme->menu();
    theme->popup(form.mapToGlobal(QPoint(80, 20)));
    QTest::qWait(100);
    theme->setActiveAction(submenu->action());
    // The item's top is measured within the Theme menu, so adding it to that menu's top right
    // corner on the screen sets the submenu level with its item.
    submenu->menu()->popup(theme->geometry().topRight() + QPoint(0, theme->actionGeometry(submenu->action()).top()));
    QTest::qWait(100);
    submenu->menu()->setActiveAction(item->action());
}

void closeMenus(TForm1& form) {
    for (plat::MenuItem* submenu : {form.LajuMenu, form.BahasaMenu}) submenu->menu()->close();
    form.NewTheme->menu()->close();
    form.NewGame->menu()->close();
}

}  // namespace

void shootPreferences(TForm1& form, const std::function<void(const QString&)>& shoot) {
    // The question of a second start, English chosen last time: offered first.
    {
        QTemporaryDir scratch;
        const QString settings = scratch.filePath("rimbul.conf");
        QFile file(settings);
        if (file.open(QIODevice::WriteOnly)) file.write("[General]\nlanguage=en\n");
        file.close();
        // Set before the window is made: the question is modal and holds the constructor until a
        // button is clicked, so only a timer can answer it.
        QTimer::singleShot(200, [&] {
            auto* question = qobject_cast<TFlashForm*>(QApplication::activeModalWidget());
            if (!question) return;
            shoot("language-english-first.png");
            question->EnglishButton->click();
        });
        form.hide();
        auto other = std::make_unique<TForm1>(nullptr, otak::SearchOptions{}, settings);
        other.reset();
        form.show();
        QTest::qWait(200);
    }

    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    TForm1Probe probe(form);
    // Both values are read before the first switch: a window starting in English gives false, then
    // true, so "en" is shot before "ms".
    for (bool malay : {probe.melayu, !probe.melayu}) {
        (malay ? form.BahasaMelayu : form.BahasaEnglish)->click();
        const QString language = malay ? "ms" : "en";
        showSubmenu(form, form.LajuMenu, form.LajuLebih);
        shoot("speed-menu-" + language + ".png");
        closeMenus(form);
        showSubmenu(form, form.BahasaMenu, malay ? form.BahasaEnglish : form.BahasaMelayu);
        shoot("language-menu-" + language + ".png");
        closeMenus(form);

        form.DemoGame->click();
        (void)QTest::qWaitFor([&] { return probe.inGame.animPhase == 2; }, 20000);
        QTest::qWait(300);
        QTest::keyClick(&form, Qt::Key_P);
        form.NewGame->menu()->popup(form.mapToGlobal(QPoint(0, 20)));
        QTest::qWait(100);
        form.NewGame->menu()->setActiveAction(form.JedaMenu->action());
        shoot("demo-paused-" + language + ".png");
        closeMenus(form);
        // Lets the demo go on; while held, its phase would stay put and the wait below could run
        // its full 30 seconds.
        QTest::keyClick(&form, Qt::Key_P);
        // The score cards, once the demo's first capture shows them, name the persona playing.
        (void)QTest::qWaitFor([&] { return form.scorePanel->isVisible() && probe.inGame.animPhase == 0; }, 30000);
        shoot("demo-cards-" + language + ".png");
        form.Novice->click();
    }
}
