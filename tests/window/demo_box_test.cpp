// The demo with a theme in its rotation whose picture cannot be loaded: the error box comes
// up as the demo moves on to that theme, the demo stands still while the box is up however
// long it waits there (the box's own event loop runs the heartbeat as the main loop does),
// and once the box is answered the demo goes on where it stood, its pause between moves
// counted without the time the box was up.
#include <QFile>
#include <QTimer>

#include "tests/window/play_fixture.h"
#include "tests/window/shown_box.h"

namespace windowtest {
namespace {

class DemoBox : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        themes = folder.path() + "/Themes";
        ASSERT_TRUE(QDir().mkpath(themes));
    }

    // A theme file "A" with a board picture and a piece sheet that load.
    void themeA() {
        QImage board(100, 100, QImage::Format_RGB32);
        board.fill(QColor(90, 60, 30));
        ASSERT_TRUE(board.save(themes + "/board_A.bmp", "BMP"));
        QImage pieces(58, 290, QImage::Format_RGB32);
        pieces.fill(QColor(200, 0, 0));
        ASSERT_TRUE(pieces.save(themes + "/pieces_A.bmp", "BMP"));
        write("A.rbp", "A ms\r\nA en\r\npieces_A.bmp\r\nboard_A.bmp\r\n");
    }

    void write(const QString& name, const QByteArray& bytes) {
        QFile f(themes + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // What the demo has done so far.
    struct Progress {
        int moves;
        int animPhase;
        bool thinking;
        std::int32_t stage;
        bool operator==(const Progress&) const = default;
    };
    Progress progress() {
        return {probe->game.record().moveCount, probe->inGame.animPhase, probe->game.computerThinking(),
                board()[otak::stage]};
    }

    QString themes;
};

TEST_F(DemoBox, StandsStillUnderTheBoxOfAThemeThatCannotBeLoadedAndGoesOnOnceItIsAnswered) {
    themeA();
    startPlaying();
    ASSERT_EQ(form->BoardTheme->count(), 2);
    write("board_A.bmp", "BM this is not a bitmap");  // damaged since the start-up
    form->DemoGame->action()->trigger();
    plat::setBoxHook(nullptr);  // the real box, with its own event loop

    // Run once the box's event loop runs: heartbeats as the timer and the idle hook would
    // run them there, ten seconds of them, then the box answered.
    int boxesSeen = 0;
    QString boxText;
    bool underTheBox = false;
    Progress before{}, after{};
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (underTheBox || !QApplication::activeModalWidget()) return;
        underTheBox = true;
        ++boxesSeen;
        boxText = shownBoxText();
        before = progress();
        for (int k = 0; k < 40; ++k) step(250);
        after = progress();
        closeShownBox();
        underTheBox = false;
    });
    watcher.start();

    // The first demo game, played to its end; the next game brings the next theme, A.
    for (int steps = 0; boxesSeen == 0; ++steps) {
        ASSERT_LT(steps, 200000) << "no box came up";
        step(probe->inGame.animPhase != 0 ? 250 : 500);
    }
    watcher.stop();
    EXPECT_EQ(boxesSeen, 1);
    EXPECT_TRUE(boxText.contains("board_A.bmp")) << boxText.toStdString();
    EXPECT_TRUE(before == after) << "the demo played on under the box: moves " << before.moves << " -> " << after.moves
                                 << ", animation phase " << before.animPhase << " -> " << after.animPhase << ", stage "
                                 << before.stage << " -> " << after.stage;
    EXPECT_TRUE(form->BoardTheme->item(1)->checked()) << "the check mark has moved to the theme all the same";
    EXPECT_TRUE(probe->inGame.demoRunning);

    // The new game's first move follows its pause of four seconds, as if the box had not
    // been up at all.
    step(3000);
    EXPECT_TRUE(progress() == after) << "the demo moved before its pause was over";
    for (int k = 0; k < 20 && probe->inGame.animPhase == 0; ++k) step(250);
    EXPECT_NE(probe->inGame.animPhase, 0) << "the demo did not go on after the box";
    playOutAnimation();
    EXPECT_EQ(probe->game.record().moveCount, after.moves + 1);
    EXPECT_EQ(unsoundness(board()), "");
}

}  // namespace
}  // namespace windowtest
