// The real program started on displays that cannot be used: Qt's own rules pick the display
// (its command-line options, then the environment), and every failure to open it ends the
// program with one line of its own on standard error and status 2, never an abort.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// An X display number with no server behind it on this machine.
QString absentDisplay() {
    for (int n = 77; n < 1000; ++n) {
        const QString number = QString::number(n);
        if (!QFileInfo::exists("/tmp/.X11-unix/X" + number) && !QFileInfo::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
    return ":77";
}

struct GameRun {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out, err;
};

// Runs the game with none of the display settings of the test's own environment, only those given.
GameRun runGame(const QStringList& settings, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    for (const QString& setting : settings) environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(RIMBUL_PROGRAM, arguments);
    GameRun run;
    if (!game.waitForFinished(60000)) {
        game.kill();
        game.waitForFinished();
        run.err = "did not end";
        return run;
    }
    run.exitStatus = game.exitStatus();
    run.exitCode = game.exitCode();
    run.out = game.readAllStandardOutput();
    run.err = game.readAllStandardError();
    return run;
}

struct DisplayCase {
    const char* what;
    QStringList settings;  // "%d" stands for a display with no server
    QStringList arguments;
};

void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.what; }

class UnusableDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(UnusableDisplay, EndsTheProgramWithOneLineAndStatus2) {
    SCOPED_TRACE(GetParam().what);
    const QString display = absentDisplay();
    QStringList settings = GetParam().settings, arguments = GetParam().arguments;
    settings.replaceInStrings("%d", display);
    arguments.replaceInStrings("%d", display);
    const GameRun run = runGame(settings, arguments);
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith("rimbul: no usable display (")) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith('\n')) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Window, UnusableDisplay,
    ::testing::Values(
        DisplayCase{"no display at all", {}, {}}, DisplayCase{"an X display with no server", {"DISPLAY=%d"}, {}},
        DisplayCase{"an empty display name", {"DISPLAY="}, {}},
        DisplayCase{"a platform Qt does not know", {"QT_QPA_PLATFORM=nosuch"}, {}},
        DisplayCase{"-platform naming one Qt does not know", {"QT_QPA_PLATFORM=offscreen"}, {"-platform", "nosuch"}},
        DisplayCase{"-display naming an X display with no server", {"QT_QPA_PLATFORM=xcb"}, {"-display", "%d"}},
        DisplayCase{"-display with no display in the environment", {}, {"-display", "%d"}}));

// A usable display named only by Qt's own option: the program gets past the guard and waits
// for the player at the language question, with no word of a display; Qt takes its option off
// the command line. A refused display ends the program within moments, so one still running
// after a few seconds has been let through.
TEST(UsableDisplay, NamedOnTheCommandLineAloneIsUsedAndQtsWordsPassOn) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(RIMBUL_PROGRAM, {"-platform", "offscreen"});
    ASSERT_TRUE(game.waitForStarted());
    const bool ended = game.waitForFinished(3000);
    const QByteArray err = game.readAllStandardError();
    EXPECT_FALSE(ended) << "status " << game.exitCode() << ": " << err.toStdString();
    EXPECT_FALSE(err.contains("no usable display")) << err.toStdString();
    game.kill();
    game.waitForFinished();
}

}  // namespace
