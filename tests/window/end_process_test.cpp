// The real program asked to end from outside. SIGTERM (a desktop's logout) and SIGINT (Ctrl+C)
// at the language question end it with status 0, as closing its window does. On a real X
// display (Xvfb, when the machine has it and xdotool): the window manager's close request
// with the about box up, which Qt drops for a window that a modal box blocks, and the close
// request and SIGTERM while the computer thinks and while its move is played on the board.
// With a move made the game is under way: the window manager's close asks first, and its
// question is answered from the keyboard, or closed over by the window manager's close again
// or by SIGTERM, which end the program as they do over any box.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
#include <optional>
#include <ostream>
#include <string>

#include <signal.h>
#include <xcb/xcb.h>

#include "tests/window/x_display.h"

namespace {

using windowtest::waitUntil;
using windowtest::XDesk;
using windowtest::XServer;

// A line of /proc/<pid>/status, e.g. "SigCgt" or "Threads", as its text.
QByteArray statusField(qint64 pid, const QByteArray& name) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ":")) return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

// The process has its own handler for the signal.
bool catches(qint64 pid, int signal) {
    bool ok = false;
    const qulonglong mask = statusField(pid, "SigCgt").toULongLong(&ok, 16);
    return ok && (mask >> (signal - 1)) & 1;
}

int threads(qint64 pid) { return statusField(pid, "Threads").toInt(); }

QProcessEnvironment environmentWithout(std::initializer_list<const char*> names) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : names) environment.remove(name);
    return environment;
}

// The game, ended by the test or killed when the test is done with it.
class Game {
public:
    explicit Game(const QProcessEnvironment& environment, const QStringList& arguments = {}) {
        process.setProcessEnvironment(environment);
        process.start(RIMBUL_PROGRAM, arguments);
    }
    ~Game() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    qint64 pid() const { return process.processId(); }

    // Waits until the game has ended, at most `ms`: its status, or nothing while it runs on.
    std::optional<int> ended(int ms) {
        if (!process.waitForFinished(ms)) return std::nullopt;
        if (process.exitStatus() != QProcess::NormalExit) return -1000 - process.exitCode();
        return process.exitCode();
    }
    QByteArray errors() { return process.readAllStandardError(); }

    QProcess process;
};

// ---- At the language question ----------------------------------------------------------

// A signal, as the test names it.
struct StopSignal {
    int number;
    const char* name;
};
void PrintTo(const StopSignal& signal, std::ostream* out) { *out << signal.name; }

class StopSignalAtTheLanguageQuestion : public ::testing::TestWithParam<StopSignal> {};

TEST_P(StopSignalAtTheLanguageQuestion, EndsTheProgramWithStatus0) {
    Game game(environmentWithout({"DISPLAY", "WAYLAND_DISPLAY"}), {"-platform", "offscreen"});
    ASSERT_TRUE(game.process.waitForStarted());
    // The handler is there once the program is on its way to the question.
    ASSERT_TRUE(waitUntil([&] { return catches(game.pid(), GetParam().number); }, 30000)) << "the signal is not caught";
    QThread::msleep(300);
    ::kill(pid_t(game.pid()), GetParam().number);
    const std::optional<int> status = game.ended(20000);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_EQ(*status, 0) << "a status below -1000 is a crash: " << game.errors().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Window, StopSignalAtTheLanguageQuestion,
                         ::testing::Values(StopSignal{SIGTERM, "Sigterm"}, StopSignal{SIGINT, "Sigint"}),
                         [](const ::testing::TestParamInfo<StopSignal>& info) { return std::string(info.param.name); });

// ---- On a real X display -------------------------------------------------------------

class XGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool (tools/ensure-deps installs them)";
        x = std::make_unique<XServer>();
        ASSERT_FALSE(x->display.isEmpty()) << "Xvfb did not start";
        desk = std::make_unique<XDesk>(x->display);
        QProcessEnvironment environment = environmentWithout({"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
        environment.insert("DISPLAY", x->display);
        game = std::make_unique<Game>(environment);
        ASSERT_TRUE(game->process.waitForStarted());

        // The language question, the first window, answered as closing it answers it: English;
        // again while it stays up, as a request that comes while the question is still being
        // put up may go unheard. The main window is taller than the board (the splash is not).
        quint32 question = 0;
        QElapsedTimer asked;
        ASSERT_TRUE(waitUntil(
            [&] {
                if (game->process.waitForFinished(1)) return true;
                const std::vector<quint32> shown = desk->visibleWindows(game->pid());
                for (const quint32 window : shown) {
                    height = desk->heightOf(window);
                    mainWindow = window;
                    if (height > kBoardSide) return true;
                }
                if (question == 0 && shown.size() == 1) question = shown.front();
                const bool questionUp = std::find(shown.begin(), shown.end(), question) != shown.end();
                if (questionUp && (!asked.isValid() || asked.elapsed() > 1000)) {
                    desk->sendCloseRequest(question);
                    asked.start();
                }
                return false;
            },
            30000))
            << "no main window";
        ASSERT_EQ(game->process.state(), QProcess::Running)
            << "the game ended, status " << game->process.exitCode() << ": " << game->errors().toStdString();
        // A click on the board's empty margin makes the window the one that takes the keys.
        click(QPoint(10, menuBarHeight() + 10));
    }

    void TearDown() override {
        game.reset();
        x.reset();
    }

    // The menu bar above the board and the status line below it are about the same height.
    int menuBarHeight() const { return (height - kBoardSide) / 2; }

    void click(QPoint p) {
        desk->xdotool({"mousemove", "--window", QString::number(mainWindow), QString::number(p.x()),
                       QString::number(p.y()), "click", "1"});
    }

    // The human takes a column in the opening (the point of row 9, column 6 designates it),
    // and the computer, to move next, starts thinking on a thread made for its first choice.
    void humanMoveLeavingTheComputerThinking() {
        const int before = threads(game->pid());
        click(QPoint(6 * 44, menuBarHeight() + 9 * 44));
        ASSERT_TRUE(waitUntil([&] { return threads(game->pid()) > before; }, 10000)) << "the computer did not think";
    }

    // The question before the game under way is lost: a window over the main one.
    void expectAsked() {
        ASSERT_TRUE(waitUntil([&] { return desk->visibleWindows(game->pid()).size() >= 2; }, 10000))
            << "no question came";
    }

    void expectEndsWithStatus0() {
        const std::optional<int> status = game->ended(20000);
        ASSERT_TRUE(status.has_value()) << "the program did not end";
        EXPECT_EQ(*status, 0) << game->errors().toStdString();
    }

    static constexpr int kBoardSide = 529;
    std::unique_ptr<XServer> x;
    std::unique_ptr<XDesk> desk;
    std::unique_ptr<Game> game;
    quint32 mainWindow = 0;
    int height = 0;
};

TEST_F(XGame, TheWindowManagersCloseEndsTheProgramWithTheAboutBoxUp) {
    desk->xdotool({"key", "F1"});
    ASSERT_TRUE(waitUntil([&] { return desk->visibleWindows(game->pid()).size() >= 2; }, 10000))
        << "the about box did not come";
    desk->sendCloseRequest(mainWindow);
    expectEndsWithStatus0();
}

TEST_F(XGame, TheWindowManagersCloseEndsTheProgramWhileTheComputerThinks) {
    humanMoveLeavingTheComputerThinking();
    desk->sendCloseRequest(mainWindow);
    expectAsked();
    desk->sendCloseRequest(mainWindow);
    expectEndsWithStatus0();
}

TEST_F(XGame, TheWindowManagersCloseEndsTheProgramWhileTheComputersMoveIsPlayed) {
    humanMoveLeavingTheComputerThinking();
    // The choice takes a second at most; then a second of glide and a second of blinking.
    QThread::msleep(1600);
    desk->sendCloseRequest(mainWindow);
    expectAsked();
    desk->sendCloseRequest(mainWindow);
    expectEndsWithStatus0();
}

// The question answered as a person answers it from the keyboard: Escape cancels, and the
// game goes on; "Don't Save" (Alt+D) ends the program.
TEST_F(XGame, TheWindowManagersCloseOfAGameUnderWayAsksAndEndsOnceToldNotToSave) {
    humanMoveLeavingTheComputerThinking();
    desk->sendCloseRequest(mainWindow);
    expectAsked();
    desk->xdotool({"key", "Escape"});
    ASSERT_TRUE(waitUntil([&] { return desk->visibleWindows(game->pid()).size() == 1; }, 10000))
        << "the question stayed up";
    EXPECT_FALSE(game->ended(1000).has_value()) << "cancelled, the program ended all the same";
    desk->sendCloseRequest(mainWindow);
    expectAsked();
    desk->xdotool({"key", "alt+d"});
    expectEndsWithStatus0();
}

TEST_F(XGame, SigtermEndsTheProgramWithStatus0WhileTheQuestionIsUp) {
    humanMoveLeavingTheComputerThinking();
    desk->sendCloseRequest(mainWindow);
    expectAsked();
    ::kill(pid_t(game->pid()), SIGTERM);
    expectEndsWithStatus0();
}

TEST_F(XGame, SigtermEndsTheProgramWithStatus0WhileTheComputerThinks) {
    humanMoveLeavingTheComputerThinking();
    ::kill(pid_t(game->pid()), SIGTERM);
    expectEndsWithStatus0();
}

// Qt ends the process through std::exit when its display goes away. The computer's search is
// stopped on the way out, before the process's own records go: in the sanitizer build a
// thread still searching them would show as a report.
TEST_F(XGame, TheDisplayGoingAwayWhileTheComputerThinksEndsTheProgramCleanly) {
    humanMoveLeavingTheComputerThinking();
    x->server.kill();
    x->server.waitForFinished();
    const std::optional<int> status = game->ended(20000);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    const std::string errors = game->errors().toStdString();
    EXPECT_GE(*status, 0) << "a status below 0 is a crash: " << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
}

}  // namespace
