// The pace of the computer's gesture, chosen under Theme → Animation Speed and remembered,
// and the demo held and let go with Pause Demo (key P) at the end of the New Game menu.
#include "window/gui.h"

void TForm1::SetUpPace() {
    auto item = [this](const char* name, const char* malay, const char* english) {
        auto* menuItem = new plat::MenuItem(QString(), this);
        menuItem->setObjectName(name);
        Caption(menuItem, malay, english);
        return menuItem;
    };
    LajuMenu = item("LajuMenu", "&Laju Gerakan", "&Animation Speed");
    LajuBiasa = item("LajuBiasa", "&Biasa", "&Normal");
    LajuLebih = item("LajuLebih", "&Lebih Laju", "&Faster");
    LajuSerta = item("LajuSerta", "&Serta-merta", "&Instant");
    const std::pair<plat::MenuItem*, session::Pace> paces[] = {
        {LajuBiasa, session::Pace::Normal}, {LajuLebih, session::Pace::Faster}, {LajuSerta, session::Pace::Instant}};
    for (const auto& [menuItem, pace] : paces) {
        menuItem->setRadioItem(true);
        menuItem->onClick = [this, pace = pace](QObject*) { SetPace(pace); };
        LajuMenu->add(menuItem);
    }
    NewTheme->add(new plat::MenuItem("-", this));
    NewTheme->add(LajuMenu);

    JedaMenu = item("JedaMenu", "&Jeda Ala", "&Pause Demo");
    JedaMenu->onClick = [this](QObject* sender) { JedaMenuClick(sender); };
    JedaMenu->setShortcut(QKeySequence(Qt::Key_P));
    NewGame->add(new plat::MenuItem("-", this));
    NewGame->add(JedaMenu);
    // The key works wherever the focus is in this window, menus closed.
    addAction(JedaMenu->action());

    SetPace(preferences.pace);
}

void TForm1::SetPace(session::Pace pace) {
    game.setPace(pace);
    LajuBiasa->setChecked(pace == session::Pace::Normal);
    LajuLebih->setChecked(pace == session::Pace::Faster);
    LajuSerta->setChecked(pace == session::Pace::Instant);
    Remember([pace](prefs::Preferences& p) { p.pace = pace; });
}

void TForm1::JedaMenuClick(QObject*) {
    const std::int32_t now = otak::readClock();
    Show(game.demoPaused() ? game.resumeDemo(now) : game.pauseDemo(now));
}
