/*
 * Times how long the window's thread takes to get round to a queued call. A second thread sends
 * one numbered ping at a time, waits until the window's thread has stored that number, and adds
 * the wait to the figures. Stopping joins that thread before the percentile is worked out, so the
 * figures are read only once nothing writes them.
 */
#include "tools/monkey-window/pulse.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>

namespace monkey {

namespace {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Must run on the window's thread, since pthread_self() records the caller as the thread to signal
// on a hang.
Pulse::Pulse(std::function<bool()> thinking, int hangLimitMs, double frameMs)
    : thinking_(std::move(thinking)), hangLimitMs_(hangLimitMs), frameMs_(frameMs), windowThread_(pthread_self()) {
    thread_ = std::thread(&Pulse::run, this);
}

Pulse::~Pulse() { stop(); }

void Pulse::answer(std::int64_t serial) {
    // Set before the serial, because run() reads it as soon as it sees the serial arrive.
    thinkingAtAnswer_ = thinking_ && thinking_();
    answered_ = serial;
}

void Pulse::run() {
    std::int64_t serial = 0;
    while (!stopping_) {
        ++serial;
        const std::int64_t ownBefore = ownEvents_.load();
        const bool busyBefore = busy_.load();
        const double sent = nowMs();
        QMetaObject::invokeMethod(
            this, [this, serial] { answer(serial); }, Qt::QueuedConnection);
        bool hangReported = false;
        // Testing stopping_ here lets stop() join even when it blocks the very thread that would
        // answer.
        while (answered_.load() != serial && !stopping_) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (!hangReported && nowMs() - sent > hangLimitMs_) {
                hangReported = true;
                std::fprintf(stderr, "monkey: hang: the window has not answered for %d ms; its thread:\n",
                             hangLimitMs_);
                std::fflush(stderr);
                pthread_kill(windowThread_, SIGABRT);
            }
        }
        if (stopping_) break;
        const double waited = nowMs() - sent;
        ++figures_.pings;
        figures_.longestMs = std::max(figures_.longestMs, waited);
        if (waited > frameMs_) ++figures_.overFrame;
        if (waited > 100) ++figures_.over100Ms;
        // Between the monkey's events: none was under way when the ping was sent, and none
        // was delivered before the window took it up.
        const bool ownEventInBetween = busyBefore || ownEvents_.load() != ownBefore;
        if (thinkingAtAnswer_ && !ownEventInBetween) {
            ++figures_.thinkingPings;
            figures_.longestThinkingMs = std::max(figures_.longestThinkingMs, waited);
            if (waited > frameMs_) ++figures_.thinkingOverFrame;
            // Bins are a tenth of a millisecond: 3.27 ms falls in bin 32, and 200 ms or more in
            // bin 2000.
            ++thinkingHistogram_[std::min<std::int64_t>(2000, std::int64_t(waited * 10))];
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

PulseFigures Pulse::stop() {
    if (thread_.joinable()) {
        stopping_ = true;
        thread_.join();
        std::int64_t seen = 0;
        // Rounds up: 150 pings want 149; none want 0, which leaves the percentile unset.
        const std::int64_t wanted = (figures_.thinkingPings * 99 + 99) / 100;
        for (int bin = 0; bin <= 2000; ++bin) {
            seen += thinkingHistogram_[bin];
            if (wanted > 0 && seen >= wanted) {
                figures_.thinkingP99Ms = bin / 10.0;
                break;
            }
        }
    }
    return figures_;
}

}  // namespace monkey
