// The real program started with a game file named on its command line, as the desktop starts
// it for a file opened with it, on a real X display (Xvfb and xdotool, when the machine has
// them): once the language question is answered the window shows the file's game, its title
// naming the file; a file that cannot be read is told in a box over the usual first game, and
// the program goes on.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/gamefile.h"
#include "tests/window/x_display.h"
#include "tests/support/random_play.h"

namespace {

using windowtest::waitUntil;
using windowtest::XDesk;
using windowtest::XServer;

class OpenAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool (tools/ensure-deps installs them)";
        ASSERT_TRUE(files.isValid());
        x = std::make_unique<XServer>();
        ASSERT_FALSE(x->display.isEmpty()) << "Xvfb did not start";
        desk = std::make_unique<XDesk>(x->display);
    }

    void TearDown() override {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
        x.reset();
    }

    // The game started on `file`, its language question answered as closing it answers it
    // (English); the main window once it is up, or 0.
    quint32 startOn(const QString& file) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        environment.insert("DISPLAY", x->display);
        game.setProcessEnvironment(environment);
        game.start(RIMBUL_PROGRAM, {file});
        if (!game.waitForStarted()) return 0;
        quint32 question = 0, main = 0;
        QElapsedTimer asked;
        waitUntil(
            [&] {
                if (game.state() == QProcess::NotRunning) return true;
                const std::vector<quint32> shown = desk->visibleWindows(game.processId());
                for (const quint32 window : shown) {
                    // The main window is taller than the board (the question is not).
                    if (desk->heightOf(window) > kBoardSide) {
                        main = window;
                        return true;
                    }
                }
                if (question == 0 && shown.size() == 1) question = shown.front();
                const bool questionUp = std::find(shown.begin(), shown.end(), question) != shown.end();
                if (questionUp && (!asked.isValid() || asked.elapsed() > 1000)) {
                    desk->sendCloseRequest(question);
                    asked.start();
                }
                return false;
            },
            30000);
        return main;
    }

    // Closing the main window ends the game with status 0.
    void expectClosingEndsIt(quint32 main) {
        desk->sendCloseRequest(main);
        ASSERT_TRUE(game.waitForFinished(20000)) << "the program did not end";
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
    }

    static QString title(const QString& file, int pattern) {
        const QString game = "Rimbul Emas: " + QString::fromLatin1(otak::patternTable[pattern].name);
        return file.isEmpty() ? game : file + QString::fromUtf8(" \u2014 ") + game;
    }

    static constexpr int kBoardSide = 529;
    QTemporaryDir files;
    std::unique_ptr<XServer> x;
    std::unique_ptr<XDesk> desk;
    QProcess game;
};

TEST_F(OpenAtStart, TheFileNamedOnTheCommandLineIsTheGameShown) {
    testboard::GameDriver driver(21);
    driver.start(25, 1);
    while (!driver.over() && (driver.record().moveCount < 6 || driver.position()[otak::sideToMove] != 1)) {
        driver.apply(driver.randomIndex());
    }
    otak::GameFile file;
    file.record = driver.record();
    file.players = {otak::Players::Computer, 2};
    QFile kept(files.filePath("kept.rimbul"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(QByteArray::fromStdString(otak::writeGameFile(file)));
    kept.close();

    const quint32 main = startOn(kept.fileName());
    ASSERT_NE(main, 0u) << "no main window; status " << game.exitCode() << ": "
                        << game.readAllStandardError().toStdString();
    const QString wanted = title("kept.rimbul", 25);
    EXPECT_TRUE(waitUntil([&] { return desk->nameOf(main) == wanted; }, 10000)) << desk->nameOf(main).toStdString();
    QThread::msleep(500);
    EXPECT_EQ(desk->visibleWindows(game.processId()).size(), 1u) << "no box";
    expectClosingEndsIt(main);
}

TEST_F(OpenAtStart, AFileThatCannotBeReadIsToldInABoxOverTheUsualFirstGame) {
    QFile bad(files.filePath("bad.rimbul"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("rimbul-game 1\npattern 41 Nowhere\n");
    bad.close();

    const quint32 main = startOn(bad.fileName());
    ASSERT_NE(main, 0u) << "no main window; status " << game.exitCode() << ": "
                        << game.readAllStandardError().toStdString();
    // The box over the window, which shows the first game of every start.
    quint32 box = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const quint32 window : desk->visibleWindows(game.processId())) {
                if (window != main) box = window;
            }
            return box != 0;
        },
        10000))
        << "no box";
    EXPECT_EQ(desk->nameOf(main), title("", 0));
    desk->sendCloseRequest(box);
    ASSERT_TRUE(waitUntil([&] { return desk->visibleWindows(game.processId()).size() == 1; }, 10000))
        << "the box stays";
    QThread::msleep(300);
    ASSERT_EQ(game.state(), QProcess::Running) << "the program goes on after the box";
    EXPECT_EQ(desk->nameOf(main), title("", 0));
    expectClosingEndsIt(main);
}

}  // namespace
