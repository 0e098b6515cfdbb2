// The Help menu's manual, about box and credits, and the application's help hook through
// which every help request (F1, the about item, F1 in an open menu) shows the about box.
#include <QDir>
#include <QLabel>
#include <QTextEdit>

#include "guidance/flash.h"
#include "window/gui.h"
#include "guidance/penyumbang.h"
#include "platform/dialogs.h"
#include "platform/pdfassociation.h"
#include "platform/system.h"

namespace {

// A failed start's code as its error text; these stay English in both languages.
QString StartErrorText(int result) {
    switch (result) {
    case 0:
        return "Out of memory";
    case 2:
        return "File not found";
    case 3:
        return "Path not found";
    default:
        return "Error in WinExec";
    }
}

}  // namespace

void TForm1::ReadPDFClick(QObject*) {
    SettleForBox();
    QString path = plat::programFolder();
    if (!path.endsWith('/')) path += '/';
    path = QDir::cleanPath(path + Say("CaraBermain.pdf", "HowToPlay2.pdf"));
    // Whatever went wrong, the player learns where the manual is, to open it by hand.
    const QString where = "\n\n" + Say("Buku cara main ada di:", "The manual is here:") + "\n" + path;
    // The manual itself is not looked for: if it went away since start-up, the reader is
    // started on the path all the same and says so itself.
    plat::PdfAssociation pdf;
    if (!pdf.findFileType()) {
        plat::showMessage(Say("Pembuka PDF inda ada", "Cannot find PDF application") + where);
        return;
    }
    if (!pdf.findReader()) {
        plat::showMessage(Say("Pembuka PDF tidak didapati", "PDF Reader Not Set") + where);
        return;
    }
    if (!pdf.findCommand()) {
        plat::showMessage(Say("Pembuka PDF tidak ada", "Cannot find command to open PDF") + where);
        return;
    }
    const QString commandTemplate = pdf.commandTemplate();
    if (commandTemplate.isEmpty()) {
        plat::showMessage(Say("Indada pembuka PDF", "Cannot find PDF-associated application") + where);
        return;
    }
    const QString command = plat::readerCommand(commandTemplate, path);
    const int result = pdf.start(path);
    if (result >= 32) return;
    plat::showMessage(StartErrorText(result) + "\n" + command + where);
}

bool TForm1::AppHelp(plat::HelpCommand, const QString&, bool& CallHelp) {
    SettleForBox();
    flashForm->EnglishButton->setVisible(true);
    // The language question's name and description are the about box's from now on.
    flashForm->setAccessibleName(Say("Perihal Rimbul", "About Rimbul"));
    flashForm->setAccessibleDescription(flashForm->Label1->text());
    flashForm->Image1->setAccessibleName(
        Say("Rimbul Emas: papan dan butang-butangnya", "Rimbul Emas: the board and its buttons"));
    flashForm->exec();
    CallHelp = false;  // no help viewer: the about box was the answer
    return false;
}

void TForm1::PerihalMenuClick(QObject*) { plat::Application::instance().helpJump("dummy"); }

void TForm1::PenyumbangMenuClick(QObject*) {
    if (!credits) return;
    SettleForBox();
    credits->setAccessibleName(Say("Penyumbang", "Credits"));
    credits->Credit->setAccessibleName(Say("Penyumbang", "Credits"));
    credits->CreditEnglish->setAccessibleName(Say("Penyumbang", "Credits"));
    credits->PenBackground->setAccessibleName("Rimbul Emas");
    credits->PaintBox1->setAccessibleName(Say("Lambang, sebelah kiri", "Emblem, left side"));
    credits->PaintBox2->setAccessibleName(Say("Lambang, sebelah kanan", "Emblem, right side"));
    if (!melayu) {
        credits->PenyumbangButton->setText("OK");
        credits->Credit->hide();
        credits->CreditEnglish->show();
    } else {
        // Malay again after a switch of the language.
        credits->PenyumbangButton->setText("Bah");
        credits->CreditEnglish->hide();
        credits->Credit->show();
    }
    credits->exec();
}
