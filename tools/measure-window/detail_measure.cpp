/*
 * Measures how much detail the window gains on a screen of ratio 2 over one of ratio 1.
 * useScreensOfRatioOneAndTwo describes two offscreen screens and has to run before the
 * QApplication is built, since Qt picks its platform then. measureDetail shows the window, moves
 * it to each screen, grabs the board and two panels there, and prints the figures detailFigure
 * works out from each pair.
 */
#include "tools/measure-window/detail_measure.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <cstdio>

#include <unistd.h>

#include "guidance/flash.h"
#include "otak.h"
#include "platform/system.h"
#include "window/gui.h"

namespace measure {

namespace {

// Each reading is 2000 later than the one before (2000, 4000, 6000), so a wait timed by this clock
// ends after a few readings instead of in real time.
std::int32_t leapingClock() {
    // A clock source is a plain function; its reading is an atomic, as every clock seam is.
    static std::atomic<std::int32_t> now{0};
    return now += 2000;
}

// The weights add up to 1, so the result stays within 0..255.
double grey(QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); }

bool moveToRatio(QWidget& window, qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() != ratio) continue;
        window.move(screen->geometry().topLeft() + QPoint(40, 40));
        // The new ratio arrives through events, so they are processed until it does, for at most
        // two seconds. The further wait lets repaints settle before anything is grabbed.
        const bool moved = QTest::qWaitFor([&] { return window.devicePixelRatioF() == ratio; }, 2000);
        QTest::qWait(100);
        return moved;
    }
    return false;
}

}  // namespace

// Enlarges the 1x picture smoothly to the size of the 2x one and divides the root mean square
// difference by the 2x picture's own standard deviation. Equal pictures give 0; a difference of 10
// against a spread of 50 gives 0.2. The division lets pictures of different contrast be compared.
double detailFigure(const QImage& twoX, const QImage& oneX) {
    const QImage a = twoX.convertToFormat(QImage::Format_RGB32);
    QImage small = oneX.convertToFormat(QImage::Format_RGB32);
    small.setDevicePixelRatio(1);
    const QImage b = small.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double n = double(a.width()) * a.height();
    double mean = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) mean += grey(a.pixel(x, y));
    mean /= n;
    double variance = 0, difference = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            variance += std::pow(grey(a.pixel(x, y)) - mean, 2);
            difference += std::pow(grey(a.pixel(x, y)) - grey(b.pixel(x, y)), 2);
        }
    }
    return std::sqrt(difference / n) / std::sqrt(variance / n);
}

void useScreensOfRatioOneAndTwo() {
    // The process id keeps runs at the same time from sharing a file.
    const QString config = QDir::temp().filePath(QString("rimbul-measure-screens-%1.json").arg(getpid()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(
        "{\"screens\": [\n"
        "{\"name\": \"one\", \"x\": 0, \"y\": 0, \"width\": 2400, \"height\": 1600, \"logicalDpi\": 96, "
        "\"logicalBaseDpi\": 96, \"dpr\": 1},\n"
        "{\"name\": \"two\", \"x\": 4000, \"y\": 0, \"width\": 2400, \"height\": 1600, \"logicalDpi\": 96, "
        "\"logicalBaseDpi\": 96, \"dpr\": 2}]}\n");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

int measureDetail(const QString& folder) {
    // Queued before the form is built: a modal window runs its own event loop, and the click is
    // delivered there.
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget())) form->EnglishButton->click();
    });
    otak::setClockSource(&leapingClock);
    plat::setScreenHeightForTesting(1024);  // the board of 44-pixel cells on either screen
    TForm1 form;
    otak::setClockSource(nullptr);
    form.show();
    form.Timer->setEnabled(false);  // the same position in both pictures
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

    // Indexed by the ratio itself, 1 or 2, so element 0 stays empty.
    QImage board[3], text[3], list[3];
    for (int ratio : {1, 2}) {
        if (!moveToRatio(form, ratio)) {
            std::fprintf(stderr, "rimbul-measure: no screen of ratio %d\n", ratio);
            return 1;
        }
        form.BoardDisplayPaint(nullptr);
        board[ratio] = form.BoardDisplay->grab().toImage();
        text[ratio] = form.scorePanel->grab().toImage();
        list[ratio] = form.modePanel->grab().toImage();
        if (!folder.isEmpty()) {
            board[ratio].save(QString("%1/board-%2x.png").arg(folder).arg(ratio));
            text[ratio].save(QString("%1/text-%2x.png").arg(folder).arg(ratio));
        }
    }
    const double boardFigure = detailFigure(board[2], board[1]);
    const double textFigure = detailFigure(text[2], text[1]);
    // What a 2x screen showed of a board drawn at 1x: its pixels doubled.
    const QImage doubled = board[1].scaled(board[2].size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    std::printf("detail board %.3f (%dx%d at 2x)\n", boardFigure, board[2].width(), board[2].height());
    // A yardstick for the board figure: doubled pixels hold no new detail, yet differ from a
    // smooth enlargement.
    std::printf("detail board-1x-doubled %.3f\n", detailFigure(doubled, board[1]));
    std::printf("detail text %.3f (score panel, %dx%d at 2x)\n", textFigure, text[2].width(), text[2].height());
    std::printf("detail text-options %.3f (options panel and pattern list)\n", detailFigure(list[2], list[1]));
    // Near 1, the board gains as much from the 2x screen as the text does: 0.3 against 0.4 prints
    // 0.75.
    std::printf("detail board/text %.2f\n", boardFigure / textFigure);
    return 0;
}

}  // namespace measure
