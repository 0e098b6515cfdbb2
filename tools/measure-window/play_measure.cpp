/*
 * Plays a game through the window and prints what it costs and how quickly it responds.
 * PlayMeasurement is driven from two sides: its timer steps through the phases, first two idle
 * spells and then the human's moves, while an event filter on the board stamps paints into the
 * newest Reply. play opens a Reply after a human move, onBoardPainted fills it in until the glide
 * ends, and finish turns the replies into lines and medians. The watching_ flag ties the two sides
 * together: it is set only once a Reply exists.
 */
#include "tools/measure-window/play_measure.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "guidance/flash.h"
#include "window/gui.h"
#include "otak.h"
#include "tools/measure-window/process_figures.h"
#include "session/gesture.h"
#include "tests/support/board_mouse.h"
#include "tests/support/form_probe.h"

namespace measure {

namespace {

// One reply of the computer, from the release of the human's move to the glide's end.
struct Reply {
    double releaseAt = 0;  // wall time just before the human's release was delivered
    // Zero means not yet seen, here and in lastFrame; the code tests for it.
    double servedAt = 0;   // the first paint event served while the computer thinks
    // Tells whether the computer was still thinking at that paint or had already chosen.
    bool servedThinking = false;
    double firstFrame = 0;  // first paint of the board during the glide
    double lastFrame = 0;   // the paint that puts the piece on its target
    // Running totals of processor time in ms; only the difference between the two has a meaning.
    double cpuAtFirst = 0, cpuAtLast = 0;
    // The X server's totals; a negative first reading means there is no figure, and its part of
    // the output is left out.
    double xAtFirst = 0, xAtLast = 0;
    int frames = 0;
    // The horizontal and vertical parts added, not the straight line: 30 across and 40 down make
    // 70.
    int distance = 0;  // pixels from the start to the target
    int stage = 0;
};

// An even count gives the upper middle value, and an empty list 0, so a game without long glides
// still prints its summary.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class PlayMeasurement : public QObject {
public:
    PlayMeasurement(TForm1& form, const PlayOptions& options)
        : form_(form), probe_(form), mouse_(form), options_(options), repliesWanted_(options.replies), rng_(20240601) {
        form_.BoardDisplay->installEventFilter(this);
        // Stamps the time before the release is delivered, so the handling of the release counts
        // towards the reply.
        mouse_.beforeRelease = [this] { lastRelease_ = wallMs(); };
        // No polling while the human ponders: a timer of the measurement's own would wake
        // the event loop, and every wake-up runs a heartbeat step.
        tick_.setSingleShot(true);
        connect(&tick_, &QTimer::timeout, this, [this] { advance(); });
        // Gives the window 1500 ms to come up before the first idle spell is measured.
        tick_.start(1500);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_.BoardDisplay && event->type() == QEvent::Paint) onBoardPainted();
        // The event is passed on, so the board paints as usual. The stamps are thus taken just
        // before its painting, not after it.
        return false;
    }

private:
    // The phases run in this order, except that GameOver is skipped when the replies run out
    // before the game has ended.
    enum class Phase { Settle, PonderAway, PonderPointing, Playing, GameOver, Done };

    static constexpr int kPonderMs = 5000;

    void onBoardPainted() {
        // Counted for the idle spells as well, so it comes before the test for a reply being
        // watched.
        ++paints_;
        if (!watching_) return;
        Reply& r = replies_.back();
        const double now = wallMs();
        if (r.servedAt == 0) {
            r.servedAt = now;
            r.servedThinking = probe_.game.computerThinking();
        }
        const int anim = probe_.inGame.animPhase;
        // A glide's frames are its Gliding paints plus the first Releasing paint after them, which
        // shows the piece on its target. Requiring r.frames > 0 keeps out a release with no glide
        // seen before it.
        if (anim == session::Gliding || (anim == session::Releasing && r.frames > 0 && r.lastFrame == 0)) {
            if (r.frames == 0) {
                r.distance = std::abs(probe_.inGame.animTo.x - probe_.inGame.animFrom.x) +
                             std::abs(probe_.inGame.animTo.y - probe_.inGame.animFrom.y);
                r.firstFrame = now;
                r.cpuAtFirst = cpuMs();
                r.xAtFirst = otherCpuMs(options_.xServerPid);
            }
            ++r.frames;
            if (anim == session::Releasing) {
                r.lastFrame = now;
                r.cpuAtLast = cpuMs();
                r.xAtLast = otherCpuMs(options_.xServerPid);
                // The reply is complete; later paints must not alter it.
                watching_ = false;
            }
        }
    }

    void beginWindow() {
        windowStart_ = wallMs();
        cpuStart_ = cpuMs();
        xStart_ = otherCpuMs(options_.xServerPid);
        // Paints are counted from the start of the spell, in step with the clock readings above.
        paints_ = 0;
    }

    void reportWindow(const char* name) {
        const double wall = wallMs() - windowStart_;
        // The percentage is processor time over elapsed time: 25 ms used in 5000 ms is 0.50 %.
        const double cpu = cpuMs() - cpuStart_;
        std::printf("measure: %s: %.0f ms, processor %.1f ms (%.2f %%), board paints %d", name, wall, cpu,
                    100.0 * cpu / wall, paints_);
        if (xStart_ >= 0) {
            const double x = otherCpuMs(options_.xServerPid) - xStart_;
            std::printf(", X server %.0f ms (%.2f %%)", x, 100.0 * x / wall);
        }
        std::printf("\n");
    }

    void advance() {
        switch (phase_) {
        case Phase::Settle:
            mouse_.hover(QPoint(2, 2));
            beginWindow();
            phase_ = Phase::PonderAway;
            tick_.start(kPonderMs);
            return;
        case Phase::PonderAway:
            reportWindow("pondering, pointer off the moves");
            mouse_.hover(form_.CellToPixel(otak::cellAt(9, 6)));
            beginWindow();
            phase_ = Phase::PonderPointing;
            tick_.start(kPonderMs);
            return;
        case Phase::PonderPointing:
            reportWindow("pondering, pointer resting on a column");
            phase_ = Phase::Playing;
            // While playing, a look every 50 ms for the human's turn.
            tick_.setSingleShot(false);
            tick_.start(50);
            return;
        case Phase::Playing:
            play();
            return;
        case Phase::GameOver:
            reportWindow("the ended game on show");
            phase_ = Phase::Done;
            QCoreApplication::quit();
            return;
        case Phase::Done:
            return;
        }
    }

    void play() {
        const otak::BoardState& position = probe_.game.position();
        const std::int32_t stage = position[otak::stage];
        // A running gesture counts as the computer's turn too, so the human does not move while a
        // piece is still in the air.
        const bool computersTurn = probe_.inGame.animPhase != session::NoAnimation || probe_.game.computerThinking();
        if (stage == otak::Scored || stage == otak::GameOver || repliesWanted_ == 0) {
            // Waits for the computer to come to rest, so that the last reply gets its final frame
            // before the report.
            if (!computersTurn) finish();
            return;
        }
        // Side 1 is the human.
        if (computersTurn || position[otak::sideToMove] != 1) return;
        // A moment for the human between moves, as a person takes.
        if (wallMs() - lastHumanMove_ < 300) return;
        const otak::MoveList& list = otak::movesOf(position);
        // With no entries the draw below would have the range 0 to -1, which the distribution does
        // not allow.
        if (list.entryCount == 0) return;
        const int movesBefore = probe_.game.record().moveCount;
        const std::string trouble =
            mouse_.playHumanMove(std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng_));
        if (!trouble.empty()) std::fprintf(stderr, "measure: the human's move went wrong: %s\n", trouble.c_str());
        lastHumanMove_ = wallMs();
        // A reply is opened only if the move went on record and the computer is thinking; a move
        // that leaves the computer without a search uses up none of the wanted replies.
        if (probe_.game.record().moveCount > movesBefore && probe_.game.computerThinking()) {
            Reply r;
            r.releaseAt = lastRelease_;
            // `position` refers to the live game, so this is the stage after the human's move.
            r.stage = position[otak::stage];
            replies_.push_back(r);
            watching_ = true;
            --repliesWanted_;
            // As a window uncovered or dragged over would ask.
            form_.BoardDisplay->update();
        }
    }

    void finish() {
        watching_ = false;
        std::vector<double> served, latencies, fps, cpu, xcpu;
        int servedWhileThinking = 0;
        for (Reply& r : replies_) {
            // Replies whose glide was not seen to its end have no usable span and are left out of
            // the counts too.
            if (r.lastFrame == 0) continue;
            const double toServed = r.servedAt - r.releaseAt;
            const double toGlide = r.firstFrame - r.releaseAt;
            const double span = r.lastFrame - r.firstFrame;
            // Frames are divided as intervals: 31 frames over 500 ms are 30 intervals, or 60.0 per
            // second. A span of 0 gives 0 instead of a division by zero.
            const double rate = span > 0 ? (r.frames - 1) * 1000.0 / span : 0;
            const double use = span > 0 ? 100.0 * (r.cpuAtLast - r.cpuAtFirst) / span : 0;
            std::printf(
                "measure: reply at stage %d, glide over %d px: release to a paint served %.1f ms (%s), to the "
                "glide's first frame %.0f ms, %d frames in %.0f ms (%.1f per second), processor %.1f %%",
                r.stage, r.distance, toServed, r.servedThinking ? "while thinking" : "after the choice", toGlide,
                r.frames, span, rate, use);
            if (r.xAtFirst >= 0 && span > 0) std::printf(", X server %.1f %%", 100.0 * (r.xAtLast - r.xAtFirst) / span);
            std::printf("\n");
            served.push_back(toServed);
            servedWhileThinking += r.servedThinking;
            latencies.push_back(toGlide);
            // Short slides change their point fewer times than the display refreshes.
            if (r.distance >= 88 && span > 0) {
                fps.push_back(rate);
                cpu.push_back(use);
                if (r.xAtFirst >= 0) xcpu.push_back(100.0 * (r.xAtLast - r.xAtFirst) / span);
            }
        }
        std::printf(
            "measure: level %d, %zu replies; median release to a paint served %.1f ms (%d of them while the "
            "computer thought); median release to the glide's first frame %.0f ms\n",
            probe_.game.level(), served.size(), median(served), servedWhileThinking, median(latencies));
        std::printf("measure: glides of 88 px or more: %zu, median %.1f frames per second, processor %.1f %%",
                    fps.size(), median(fps), median(cpu));
        if (!xcpu.empty()) std::printf(", X server %.1f %%", median(xcpu));
        std::printf("\n");
        // Reached when the wanted replies were played before the end of the game; there is no
        // ended game to watch, so the loop quits at once.
        if (probe_.game.stage() != otak::Scored) {
            std::printf("measure: the game had not ended\n");
            phase_ = Phase::Done;
            QCoreApplication::quit();
            return;
        }
        // The human looks at the ended game, the pointer off the board.
        mouse_.hover(QPoint(2, 2));
        beginWindow();
        phase_ = Phase::GameOver;
        // Back to a single shot, so that the ended game is watched for 5 seconds without the 50 ms
        // wake-ups.
        tick_.setSingleShot(true);
        tick_.start(kPonderMs);
    }

    TForm1& form_;
    TForm1Probe probe_;
    BoardMouse mouse_;
    PlayOptions options_;
    QTimer tick_;
    Phase phase_ = Phase::Settle;
    // xStart_ begins at -1, the mark for no X server figure that reportWindow tests.
    double windowStart_ = 0, cpuStart_ = 0, xStart_ = -1;
    int paints_ = 0;
    int repliesWanted_;
    std::mt19937 rng_;
    std::vector<Reply> replies_;
    bool watching_ = false;
    double lastRelease_ = 0;
    double lastHumanMove_ = 0;
};

}  // namespace

int measurePlay(const PlayOptions& options) {
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget())) form->EnglishButton->click();
    });
    // Qt's quit closes the window, and a closed main window deletes itself.
    QPointer<TForm1> form = new TForm1(nullptr, options.search);
    plat::MenuItem* opponents[] = {form->Cakoi, form->Novice, form->Master, form->GrandMaster};
    // The array's order matches levels 0 to 3, and the level is used as an index unchecked; main's
    // parsing keeps it in that range.
    opponents[options.level]->action()->trigger();
    form->show();
    new PlayMeasurement(*form, options);
    // Returns once advance or finish calls quit; the figures have been printed by then.
    QApplication::exec();
    delete form;
    return 0;
}

}  // namespace measure
