#include "platform/stopsignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace plat {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT};

// Shared with the handler, which may touch nothing else.
volatile std::sig_atomic_t stopAsked = 0;
int writeEnd = -1;
struct sigaction previous[std::size(kStopSignals)];

void onStopSignal(int) {
    const int savedErrno = errno;
    stopAsked = 1;
    const char byte = 1;
    // A full pipe already holds a request that has not been read: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
    stopAsked = 0;
    int ends[2];
    // Without the pipe the signals keep their default action.
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
    readEnd_ = ends[0];
    writeEnd = ends[1];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readRequests(); });

    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls carry on; the second signal of a kind is not caught.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t k = 0; k < std::size(kStopSignals); ++k) sigaction(kStopSignals[k], &action, &previous[k]);
}

StopSignals::~StopSignals() {
    stopAsked = 0;
    if (readEnd_ < 0) return;
    for (std::size_t k = 0; k < std::size(kStopSignals); ++k) sigaction(kStopSignals[k], &previous[k], nullptr);
    delete notifier_;
    ::close(writeEnd);
    ::close(readEnd_);
    writeEnd = -1;
}

bool StopSignals::requested() { return stopAsked != 0; }

void StopSignals::readRequests() {
    char bytes[16];
    ssize_t count = 0;
    while ((count = ::read(readEnd_, bytes, sizeof bytes)) > 0) {
        for (ssize_t k = 0; k < count; ++k) {
            if (onStop_) onStop_();
        }
    }
}

}  // namespace plat
