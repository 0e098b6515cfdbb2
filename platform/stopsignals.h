// SIGTERM (a desktop's logout, `kill`) and SIGINT (Ctrl+C in the terminal that started the
// program) ask the program to stop. Rather than dying on the spot, in the middle of whatever
// it was doing, the program is told on its own thread: the handler only notes the request and
// writes a byte into a pipe, which is all a signal handler may safely do, and the event loop
// reads that byte as an ordinary event and runs the answer given here.
//
// The handlers are there once for each request: a second signal of the same kind finds the
// default action again and ends the process at once, should the orderly end ever hang.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace plat {

class StopSignals : public QObject {
public:
    // Installs the handlers; `onStop` runs on this thread, from the event loop, once for each
    // signal. One StopSignals at a time.
    explicit StopSignals(std::function<void()> onStop);
    // Puts the handlers that were there before back.
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A signal has come since the handlers were installed (and they are still there), whether
    // or not the event loop has come to it yet. Safe to ask at any moment, also where no event
    // is processed.
    static bool requested();

private:
    void readRequests();

    std::function<void()> onStop_;
    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace plat
