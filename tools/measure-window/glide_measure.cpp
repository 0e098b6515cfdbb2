/*
 * Measures what the demo's glides cost in processor time. measureGlides starts the demo a second
 * after the event loop begins, while GlideWatch filters the board's paint events and adds up the
 * time between neighbouring paints that both fall in a glide. A second timer prints the sums and
 * quits the loop.
 */
#include "tools/measure-window/glide_measure.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include "guidance/flash.h"
#include "otak.h"
#include "tests/support/form_probe.h"
#include "tools/measure-window/process_figures.h"
#include "window/gui.h"

namespace measure {

namespace {

// Each board paint during a glide closes a frame; the time and processor use since the frame
// before it count when both fell in the glide.
class GlideWatch : public QObject {
public:
    GlideWatch(TForm1& form, long xServerPid) : form_(form), probe_(form), xServerPid_(xServerPid) {
        form_.BoardDisplay->installEventFilter(this);
    }
    void report() const {
        std::printf("measure: glides at ratio %.2f: %d frames in %.0f ms (%.1f per second), processor %.2f %%", ratio_,
                    frames_, wall_, wall_ > 0 ? 1000.0 * frames_ / wall_ : 0, wall_ > 0 ? 100.0 * cpu_ / wall_ : 0);
        if (xServerPid_ > 0 && wall_ > 0) std::printf(", X server %.2f %%", 100.0 * xCpu_ / wall_);
        std::printf("\n");
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // False lets the event go on to the board, which still has to paint itself.
        if (watched != form_.BoardDisplay || event->type() != QEvent::Paint) return false;
        const bool gliding = probe_.game.gliding() && !probe_.game.computerThinking();
        ratio_ = form_.BoardDisplay->devicePixelRatioF();
        const double wall = wallMs(), cpu = cpuMs(), x = xServerPid_ > 0 ? otherCpuMs(xServerPid_) : 0;
        // The first paint of a glide only sets the starting readings, so 10 paints in one glide
        // count as 9 frames.
        if (gliding && wasGliding_) {
            ++frames_;
            wall_ += wall - lastWall_;
            cpu_ += cpu - lastCpu_;
            xCpu_ += x - lastX_;
        }
        // The readings are renewed outside glides too; otherwise the pause between two glides
        // would be charged to the next one.
        wasGliding_ = gliding;
        lastWall_ = wall;
        lastCpu_ = cpu;
        lastX_ = x;
        return false;
    }

private:
    TForm1& form_;
    TForm1Probe probe_;
    long xServerPid_;
    bool wasGliding_ = false;
    qreal ratio_ = 0;
    double lastWall_ = 0, lastCpu_ = 0, lastX_ = 0;
    int frames_ = 0;
    double wall_ = 0, cpu_ = 0, xCpu_ = 0;
};

}  // namespace

int measureGlides(int seconds, long xServerPid, const otak::SearchOptions& search) {
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget())) form->EnglishButton->click();
    });
    // The pointer turns null if the window is destroyed while the loop runs, and the delete at the
    // end then does nothing.
    QPointer<TForm1> form = new TForm1(nullptr, search);
    form->Cakoi->action()->trigger();  // quick choices: the demo spends its time gliding
    form->show();
    auto* watch = new GlideWatch(*form, xServerPid);
    watch->setParent(form);  // goes with the window
    QTimer::singleShot(1000, form, [form] { form->DemoGame->action()->trigger(); });
    // The extra 1000 ms makes up for the demo's delayed start: 60 seconds asked for ends the loop
    // at 61000 ms.
    QTimer::singleShot(1000 + 1000 * seconds, [watch] {
        watch->report();
        QCoreApplication::quit();
    });
    QApplication::exec();
    delete form;
    return 0;
}

}  // namespace measure
