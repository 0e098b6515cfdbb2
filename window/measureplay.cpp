/*
 * Plays one game by itself, as a chain of timed phases. A timer calls advance(), which times two
 * idle stretches of pondering, then plays the human's side at random with made-up mouse events,
 * then reports and times the ended game before it quits. The glides are timed elsewhere:
 * releaseAt() opens a record when a release sets the computer's piece moving, and the event filter
 * on the board fills it in as the paints arrive. Everything runs on the window's thread, and the
 * reports go to stderr.
 */
#include "measureplay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "gui.h"

namespace {

// Only differences between two readings mean anything: the steady clock starts at an arbitrary
// point, but setting the system's time cannot make it jump.
double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Processor time of the whole process, every thread.
double cpuMs() {
    // Threads working side by side add up here, so a share worked out from this can pass 100 %.
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Processor time of another process (the X server), from its /proc/<pid>/stat; -1 unknown.
double otherCpuMs(long pid) {
    if (pid <= 0) return -1;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself hold spaces or a ')', so the fields
    // are counted from the last one. A stat file that cannot be opened gives an empty text and
    // ends in -1 below.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int k = 3; k <= 15 && fields >> field; ++k) {
        if (k == 14) utime = std::stoll(field);
        if (k == 15) stime = std::stoll(field);
    }
    // Both times are in clock ticks: at 100 ticks a second, 250 + 50 ticks are 3000 ms.
    return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

// One glide of the computer's piece. A lastFrame still at 0 means the end was never seen, and
// finish() leaves such a glide out.
struct Glide {
    double releaseAt = 0;   // wall time just before the human's release was delivered
    double firstFrame = 0;  // first paint of the board during the glide
    double lastFrame = 0;   // the paint that puts the piece on its target
    double cpuAtFirst = 0, cpuAtLast = 0;
    double xAtFirst = 0, xAtLast = 0;
    int frames = 0;
    int distance = 0;       // pixels from the start to the target
    int stage = 0;
};

class PlayMeasurement : public QObject {
public:
    // The form is the QObject parent and so deletes this object. The fixed seed draws the same
    // random sequence on every run, which keeps runs comparable.
    explicit PlayMeasurement(TForm1& form) : QObject(&form), form_(form), rng_(20240601) {
        // Text that is not a number becomes 0, which otherCpuMs() answers with -1, and the X
        // server's figures are then left out.
        if (const char* pid = std::getenv("RIMBUL_MEASURE_XPID")) xPid_ = std::atol(pid);
        form_.BoardDisplay->installEventFilter(this);
        // No polling while the human ponders: a timer of the measurement's own would wake
        // the event loop, and every wake-up runs a heartbeat step.
        tick_.setSingleShot(true);
        connect(&tick_, &QTimer::timeout, this, [this] { advance(); });
        tick_.start(1500);
        phaseStart_ = wallMs();
    }

protected:
    // The filter runs before the board handles the event, so a frame's time is the moment its
    // paint begins. Returning false lets the board paint as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_.BoardDisplay && event->type() == QEvent::Paint) onBoardPainted();
        return false;
    }

private:
    enum class Phase { Settle, PonderAway, PonderPointing, Playing, GameOver, Done };

    void onBoardPainted() {
        ++paints_;
        if (!watchingGlide_) return;
        Glide& g = glides_.back();
        const int anim = form_.animPhase;
        // Phase 2 paints are the frames under way, and the first paint in phase 3 closes the
        // glide: paints in phases 2, 2 and 3 make three frames. A phase 3 paint with no frame
        // before it is ignored.
        if (anim == 2 || (anim == 3 && g.frames > 0 && g.lastFrame == 0)) {
            const double now = wallMs();
            if (g.frames == 0) {
                g.firstFrame = now;
                g.cpuAtFirst = cpuMs();
                g.xAtFirst = otherCpuMs(xPid_);
            }
            ++g.frames;
            if (anim == 3) {
                g.lastFrame = now;
                g.cpuAtLast = cpuMs();
                g.xAtLast = otherCpuMs(xPid_);
                watchingGlide_ = false;
            }
        }
    }

    // Takes the readings that reportWindow() subtracts, so it has to run at the start of each
    // stretch to be reported.
    void beginWindow() {
        phaseStart_ = wallMs();
        cpuStart_ = cpuMs();
        xStart_ = otherCpuMs(xPid_);
        paints_ = 0;
    }

    void reportWindow(const char* name) {
        const double wall = wallMs() - phaseStart_;
        const double cpu = cpuMs() - cpuStart_;
        std::fprintf(stderr, "measure: %s: %.0f ms, processor %.1f ms (%.2f %%), board paints %d", name, wall, cpu,
                     100.0 * cpu / wall, paints_);
        if (xStart_ >= 0) {
            const double x = otherCpuMs(xPid_) - xStart_;
            std::fprintf(stderr, ", X server %.0f ms (%.2f %%)", x, 100.0 * x / wall);
        }
        std::fprintf(stderr, "\n");
    }

    static constexpr int kPonderMs = 5000;

    // The timer is single-shot outside play, so each step must start it again or the chain stops
    // there.
    void advance() {
        switch (phase_) {
        case Phase::Settle:
            // Sent before beginWindow(), so that the work of handling the pointer's move is not
            // counted in the stretch.
            send(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
            beginWindow();
            phase_ = Phase::PonderAway;
            tick_.start(kPonderMs);
            return;
        case Phase::PonderAway:
            reportWindow("pondering, pointer off the moves");
            send(QEvent::MouseMove, form_.CellToPixel(otak::cellAt(9, 6)), Qt::NoButton, Qt::NoButton);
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
        const otak::BoardState& position = *form_.gameBoard;
        const std::int32_t stage = position[otak::stage];
        // Tested before the turn, because an ended game may never give the human another. A glide
        // still running is waited for, so that its last frame gets recorded.
        if (stage == otak::Scored || stage == otak::GameOver || glidesWanted_ == 0) {
            if (form_.animPhase != 0) return;
            finish();
            return;
        }
        if (form_.animPhase != 0 || position[otak::sideToMove] != 1) return;
        // A moment for the human between moves, as a person takes.
        if (wallMs() - lastHumanMove_ < 300) return;
        const otak::MoveList& list = otak::movesOf(position);
        if (list.entryCount == 0) return;
        humanMove(std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng_));
        lastHumanMove_ = wallMs();
    }

    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, form_.BoardDisplay->mapToGlobal(p), button, buttons, Qt::NoModifier);
        // sendEvent() delivers at once: when it returns the board has handled the event, and
        // callers may read the new stage and animation phase straight away.
        QCoreApplication::sendEvent(form_.BoardDisplay, &event);
    }

    // The release that ends a human move, timed.
    void releaseAt(QPoint p) {
        const int before = otak::moveLog.moveCount;
        Glide g;
        g.releaseAt = wallMs();
        send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        // A release may also finish only a part of a move, or be refused. It counts only if it
        // added to the move log and left a glide waiting to start.
        if (form_.animPhase == 1 && otak::moveLog.moveCount > before) {
            // Across plus down, not the straight line: 88 px across and 88 px down count as 176.
            g.distance = std::abs(form_.animToX - form_.animFromX) + std::abs(form_.animToY - form_.animFromY);
            g.stage = (*form_.gameBoard)[otak::stage];
            // The record goes in before the watch begins, since onBoardPainted() writes to the
            // last one.
            glides_.push_back(g);
            watchingGlide_ = true;
            --glidesWanted_;
        }
    }

    void clickAt(QPoint p) {
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        releaseAt(p);
    }

    void dragFromTo(QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 4; ++k) send(QEvent::MouseMove, from + (to - from) * k / 4, Qt::NoButton, Qt::LeftButton);
        releaseAt(to);
    }

    // The lowest index that shares entry e's key; e must be a valid index.
    int firstOfKey(int e) const {
        const otak::MoveList& list = otak::movesOf(*form_.gameBoard);
        for (int i = 0; i < list.entryCount; ++i) {
            if (list.entries[i].key == list.entries[e].key) return i;
        }
        return e;
    }

    void humanMove(int e) {
        const otak::BoardState& position = *form_.gameBoard;
        const otak::MoveList& list = otak::movesOf(position);
        // A copy, because the list lies in the live board, which the events sent below can change.
        const otak::MoveEntry entry = list.entries[e];
        const std::int32_t stage = position[otak::stage];
        switch (stage) {
        case otak::KasSelectFirst:
        case otak::KasSelectSecond:
        case otak::KasMove: {
            // The moving stage drags from the chosen cell to the entry's key; the selecting stages
            // drag from the key along its row to the side's own column.
            const int from = stage == otak::KasMove ? position[otak::kasCell + 1] : entry.key;
            const int to = stage == otak::KasMove ? entry.key
                                                  : otak::cellAt(otak::rowOf(entry.key), position[otak::kasColumn + 1]);
            // Entries with one key look the same to a drag. With e = 5 and the first such entry at
            // 3, this is 2; if the drag then leads to the next stage, entry 2 of the new list is
            // picked there. It must be worked out before the drag changes the list.
            const int alternative = e - firstOfKey(e);
            dragFromTo(form_.CellToPixel(from), form_.CellToPixel(to));
            if (position[otak::stage] == stage + 1) humanMove(alternative);
            return;
        }
        default:
            // Any cell that designates the entry: the last entry holding a cell wins.
            for (int k = 0; k < entry.cellCount; ++k) {
                // With entry 0 holding cells 4 and 5, and entry 1 holding 5 and 6, cell 5 means
                // entry 1, so entry 0 has to be clicked on cell 4. If no cell will do, nothing is
                // sent and play() draws again later.
                int last = -1;
                for (int i = 0; i < list.entryCount; ++i) {
                    for (int j = 0; j < list.entries[i].cellCount; ++j) {
                        if (list.entries[i].cells[j] == entry.cells[k]) last = i;
                    }
                }
                if (last == e) {
                    clickAt(form_.CellToPixel(entry.cells[k]));
                    return;
                }
            }
        }
    }

    void finish() {
        std::vector<double> latencies, fps, cpu, xcpu;
        for (const Glide& g : glides_) {
            if (g.lastFrame == 0) continue;
            const double latency = g.firstFrame - g.releaseAt;
            const double span = g.lastFrame - g.firstFrame;
            // Counts the gaps between frames: 31 frames over 500 ms are 30 gaps, or 60 per second.
            const double rate = span > 0 ? (g.frames - 1) * 1000.0 / span : 0;
            const double use = span > 0 ? 100.0 * (g.cpuAtLast - g.cpuAtFirst) / span : 0;
            std::fprintf(stderr,
                         "measure: glide at stage %d over %d px: release to first frame %.0f ms, %d frames in %.0f ms "
                         "(%.1f per second), processor %.1f %%",
                         g.stage, g.distance, latency, g.frames, span, rate, use);
            if (g.xAtFirst >= 0 && span > 0) std::fprintf(stderr, ", X server %.1f %%", 100.0 * (g.xAtLast - g.xAtFirst) / span);
            std::fprintf(stderr, "\n");
            latencies.push_back(latency);
            // Short slides change their point fewer times than the display refreshes.
            if (g.distance >= 88) {
                fps.push_back(rate);
                cpu.push_back(use);
                if (g.xAtFirst >= 0) xcpu.push_back(100.0 * (g.xAtLast - g.xAtFirst) / span);
            }
        }
        // Takes its own copy to sort. For an even count it gives the upper of the middle two, the
        // third of four.
        auto median = [](std::vector<double> v) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        std::fprintf(stderr, "measure: level %d, %zu glides; median release to first frame %.0f ms\n",
                     otak::gameSettings.level, latencies.size(), median(latencies));
        std::fprintf(stderr, "measure: glides of 88 px or more: %zu, median %.1f frames per second, processor %.1f %%",
                     fps.size(), median(fps), median(cpu));
        if (!xcpu.empty()) std::fprintf(stderr, ", X server %.1f %%", median(xcpu));
        std::fprintf(stderr, "\n");
        if ((*form_.gameBoard)[otak::stage] != otak::Scored) {
            std::fprintf(stderr, "measure: the game had not ended\n");
            // The timer still repeats every 50 ms here; Done makes further ticks do nothing until
            // the event loop ends.
            phase_ = Phase::Done;
            QCoreApplication::quit();
            return;
        }
        // The human looks at the ended game, the pointer off the board.
        send(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
        beginWindow();
        phase_ = Phase::GameOver;
        tick_.setSingleShot(true);
        tick_.start(kPonderMs);
    }

    TForm1& form_;
    QTimer tick_;
    Phase phase_ = Phase::Settle;
    // An xStart_ below 0 means that the X server's time is unknown.
    double phaseStart_ = 0, cpuStart_ = 0, xStart_ = -1;
    long xPid_ = 0;
    int paints_ = 0;
    std::mt19937 rng_;
    std::vector<Glide> glides_;
    // True only while glides_ holds a record to fill.
    bool watchingGlide_ = false;
    int glidesWanted_ = 60;  // a whole game, as a rule
    double lastHumanMove_ = 0;
};

}  // namespace

// Being set is enough, even to 0 or to nothing.
bool playMeasurementWanted() { return std::getenv("RIMBUL_MEASURE_PLAY") != nullptr; }

// Needs a form whose BoardDisplay already exists, since the constructor installs its filter there.
void startPlayMeasurement(TForm1& form) { new PlayMeasurement(form); }
