// The real program's search: the computer's, which every level and the hint use, is made with
// the threads worth giving a search on this machine (all cores but the window's, as far as more
// still pay) before the first question is put. Its helper threads keep the program's name, as
// threads the program makes do, while Qt names its own; so at the language question, before any
// choice has made the thinker's thread, the threads named as the program are the window's own
// and the search's helpers.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "opponent/search.h"
#include "tests/window/x_display.h"

namespace {

QByteArray nameOf(const QString& task) {
    QFile comm(task + "/comm");
    return comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
}

// The process's threads that bear its main thread's name.
int threadsNamedAsTheProgram(qint64 pid) {
    const QString tasks = QString("/proc/%1/task").arg(pid);
    const QByteArray name = nameOf(tasks + "/" + QString::number(pid));
    int named = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!name.isEmpty() && nameOf(tasks + "/" + task) == name) ++named;
    }
    return named;
}

TEST(GameThreads, TheComputersSearchHasTheThreadsWorthGivingIt) {
    // No settings of an earlier run: the program stops at the language question.
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    environment.insert("XDG_CONFIG_HOME", config.path());
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(RIMBUL_PROGRAM, {"-platform", "offscreen"});
    ASSERT_TRUE(game.waitForStarted());

    const int expected = otak::helpfulSearchThreads();  // the window's thread is the first
    EXPECT_TRUE(windowtest::waitUntil([&] { return threadsNamedAsTheProgram(game.processId()) >= expected; }, 30000))
        << threadsNamedAsTheProgram(game.processId()) << " threads named as the program";
    // None comes later while the question waits.
    QThread::msleep(500);
    EXPECT_EQ(threadsNamedAsTheProgram(game.processId()), expected);
    EXPECT_EQ(game.state(), QProcess::Running) << game.readAllStandardError().toStdString();
    game.kill();
    game.waitForFinished();
}

}  // namespace
