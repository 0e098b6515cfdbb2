// The application object's two hooks, as the game windows expect them of the desktop class
// library: a help hook that receives every help request (F1, the about command, F1 while a
// menu is open) before any help viewer would, and an idle hook that runs whenever the
// application falls idle.
//
// Falling idle is the moment the event loop is about to wait for the next event. A hook that
// reports "not done" is called again one display frame later without waiting for an event,
// which paces continuous work (a gliding piece) to the screen's refresh rate: the window still
// takes input between calls and the processor is not kept busy.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QMenu;

namespace plat {

// The kinds of help request, as the hook receives them.
enum class HelpCommand { Jump, Context };

class Application : public QObject {
    Q_OBJECT
public:
    // Returns the hook's answer; callHelp false means no help viewer is wanted.
    using HelpHook = std::function<bool(HelpCommand command, const QString& data, bool& callHelp)>;
    // done starts true; leave it false to be called again without waiting for an event.
    using IdleHook = std::function<void(QObject* sender, bool& done)>;

    // The one application object; made on first use, after QApplication exists.
    static Application& instance();

    void setOnHelp(HelpHook hook) { onHelp_ = std::move(hook); }
    void setOnIdle(IdleHook hook);

    // A help request for a topic (the about command's jump) or a help context (a menu's).
    // With no hook installed nothing happens: this program has no help viewer.
    bool helpJump(const QString& topic);
    bool helpContext(int context);

    // Milliseconds between paced idle calls: one frame of the primary screen.
    int framePeriod() const { return framePeriod_; }

private:
    Application();
    void fallIdle();
    void runIdle();
    bool eventFilter(QObject* watched, QEvent* event) override;

    HelpHook onHelp_;
    IdleHook onIdle_;
    QTimer pacer_;  // wakes the loop for the next paced idle call
    int framePeriod_ = 16;
    bool inIdle_ = false;
    qint64 lastIdleAt_ = -1;  // readClock() of the last idle call
    bool lastDone_ = false;   // the last idle call was done: wait for an event
    bool eventSinceIdle_ = true;
    bool filtering_ = false;  // the event filter is installed
};

}  // namespace plat
