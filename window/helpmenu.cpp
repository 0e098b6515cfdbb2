// The Help menu's about box and credits, and the application's help hook through which
// every help request (F1, the about item, F1 in an open menu) shows the about box.
#include <QTextEdit>

#include "flash.h"
#include "gui.h"
#include "penyumbang.h"

bool TForm1::AppHelp(plat::HelpCommand, const QString&, bool& CallHelp) {
    flashForm->EnglishButton->setVisible(true);
    flashForm->exec();
    CallHelp = false;  // no help viewer: the about box was the answer
    return false;
}

void TForm1::PerihalMenuClick(QObject*) { plat::Application::instance().helpJump("dummy"); }

void TForm1::PenyumbangMenuClick(QObject*) {
    if (!Penyumbang) return;
    if (!melayu) {
        Penyumbang->PenyumbangButton->setText("OK");
        Penyumbang->Credit->hide();
        Penyumbang->CreditEnglish->show();
    }
    Penyumbang->exec();
}
