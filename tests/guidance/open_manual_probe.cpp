// Starts the real game window in a process of its own, answers the language question,
// chooses Help, "How To Play" ("Cara Main") and prints every message box it would have
// shown, one per line ("message: " and the text, line breaks written as "\n").
//
//   open_manual_probe <program folder> malay|english
//
// A process of its own, because GLib reads the XDG folders once per process: each case of
// the manual tests runs against folders of its own.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "guidance/flash.h"
#include "window/gui.h"
#include "otak.h"
#include "platform/dialogs.h"
#include "platform/system.h"

namespace {

// Each reading jumps a second ahead: the splash's two seconds pass at once.
std::int32_t racingClock() {
    static std::int32_t now = 0;
    return now += 1000;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: open_manual_probe <program folder> malay|english\n");
        return 2;
    }
    const bool malay = QString(argv[2]) == "malay";
    otak::setClockSource(&racingClock);
    plat::setScreenHeightForTesting(1024);
    plat::setProgramFolderForTesting(QString::fromLocal8Bit(argv[1]));
    plat::setBoxHook([](plat::BoxKind kind, const QString& text) {
        QString line = text;
        line.replace('\\', "\\\\").replace('\n', "\\n");
        std::printf("%s: %s\n", kind == plat::BoxKind::Error ? "error" : "message", line.toUtf8().constData());
        std::fflush(stdout);
    });
    QTimer::singleShot(0, [malay] {
        if (auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget()))
            QTest::mouseClick(malay ? form->BruneiButton : form->EnglishButton, Qt::LeftButton);
    });
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!form->ReadPDF->enabled()) {
        std::fprintf(stderr, "open_manual_probe: the manual item is disabled\n");
        return 3;
    }
    form->ReadPDF->action()->trigger();
    return 0;
}
