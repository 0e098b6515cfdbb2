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

#include <xcb/xcb.h>

#include "engine/gamefile.h"
#include "tests/support/random_play.h"

namespace {

bool waitUntil(const std::function<bool()>& condition, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QThread::msleep(20);
    }
    return true;
}

// An X server of the test's own, on a display number it picks itself.
class XServer {
public:
    XServer() {
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
        if (!server.waitForStarted()) return;
        QByteArray number;
        waitUntil(
            [&] {
                server.waitForReadyRead(50);
                number += server.readAllStandardOutput();
                return number.contains('\n') || server.state() == QProcess::NotRunning;
            },
            20000);
        if (number.trimmed().isEmpty()) return;
        const QString name = ":" + QString::fromLatin1(number.trimmed());
        if (waitUntil(
                [&] {
                    xcb_connection_t* connection = xcb_connect(name.toLatin1().constData(), nullptr);
                    const bool up = xcb_connection_has_error(connection) == 0;
                    xcb_disconnect(connection);
                    return up;
                },
                20000))
            display = name;
    }
    ~XServer() {
        server.terminate();
        if (!server.waitForFinished(5000)) server.kill();
        server.waitForFinished();
    }

    QString display;  // empty when the server did not start
    QProcess server;
};

class OpenAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool (tools/ensure-deps installs them)";
        ASSERT_TRUE(files.isValid());
        x = std::make_unique<XServer>();
        ASSERT_FALSE(x->display.isEmpty()) << "Xvfb did not start";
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
                const std::vector<quint32> shown = visibleWindows();
                for (const quint32 window : shown) {
                    // The main window is taller than the board (the question is not).
                    if (heightOf(window) > kBoardSide) {
                        main = window;
                        return true;
                    }
                }
                if (question == 0 && shown.size() == 1) question = shown.front();
                const bool questionUp = std::find(shown.begin(), shown.end(), question) != shown.end();
                if (questionUp && (!asked.isValid() || asked.elapsed() > 1000)) {
                    sendCloseRequest(question);
                    asked.start();
                }
                return false;
            },
            30000);
        return main;
    }

    QStringList xdotool(const QStringList& arguments) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", x->display);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            tool.waitForFinished();
        }
        return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    int heightOf(quint32 window) {
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", QString::number(window)})) {
            if (line.startsWith("HEIGHT=")) return line.mid(7).toInt();
        }
        return 0;
    }

    QString nameOf(quint32 window) {
        const QStringList lines = xdotool({"getwindowname", QString::number(window)});
        return lines.isEmpty() ? QString() : lines.front();
    }

    std::vector<quint32> visibleWindows() {
        std::vector<quint32> windows;
        for (const QString& id :
             xdotool({"search", "--onlyvisible", "--pid", QString::number(game.processId()), "--name", "."}))
            windows.push_back(id.toUInt());
        return windows;
    }

    // What a window manager sends for the close button: WM_DELETE_WINDOW.
    void sendCloseRequest(quint32 window) {
        xcb_connection_t* connection = xcb_connect(x->display.toLatin1().constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        auto atom = [connection](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr);
            const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return value;
        };
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = atom("WM_PROTOCOLS");
        request.data.data32[0] = atom("WM_DELETE_WINDOW");
        request.data.data32[1] = XCB_CURRENT_TIME;
        xcb_generic_error_t* error =
            xcb_request_check(connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                                 reinterpret_cast<const char*>(&request)));
        EXPECT_EQ(error, nullptr) << "X error " << int(error->error_code);
        std::free(error);
        xcb_disconnect(connection);
    }

    // Closing the main window ends the game with status 0.
    void expectClosingEndsIt(quint32 main) {
        sendCloseRequest(main);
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
    EXPECT_TRUE(waitUntil([&] { return nameOf(main) == wanted; }, 10000)) << nameOf(main).toStdString();
    QThread::msleep(500);
    EXPECT_EQ(visibleWindows().size(), 1u) << "no box";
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
            for (const quint32 window : visibleWindows()) {
                if (window != main) box = window;
            }
            return box != 0;
        },
        10000))
        << "no box";
    EXPECT_EQ(nameOf(main), title("", 0));
    sendCloseRequest(box);
    ASSERT_TRUE(waitUntil([&] { return visibleWindows().size() == 1; }, 10000)) << "the box stays";
    QThread::msleep(300);
    ASSERT_EQ(game.state(), QProcess::Running) << "the program goes on after the box";
    EXPECT_EQ(nameOf(main), title("", 0));
    expectClosingEndsIt(main);
}

}  // namespace
