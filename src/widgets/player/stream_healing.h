#pragma once

#include <QtGlobal>

// When a live stream is reopened. A stream that ends, cannot be opened, or shows no new frame
// for a while is given up and reopened after a delay that starts at one second and doubles up to
// thirty; the delay starts again from one second once frames flow. Times are milliseconds on any
// steady clock, so the rules run without a player or a timer.
class StreamHealing {
public:
    struct Timing {
        qint64 stallMs = 5000; // playing, but no new frame for this long: frozen
        qint64 openMs = 15000; // (re)opened, but no first frame after this long: failed
        qint64 firstDelayMs = 1000;
        qint64 maxDelayMs = 30000;
    };

    explicit StreamHealing(Timing timing) : m_timing(timing) {}
    StreamHealing() : StreamHealing(Timing{}) {}

    // The player began loading the address (first open or a reopen).
    void opened(qint64 now);
    // The picture moved on: frames flow.
    void progressed(qint64 now);
    // The stream ended or could not be opened.
    void failed(qint64 now);
    // While paused no frame is expected; on resume the stall clock starts afresh.
    void setPaused(bool paused, qint64 now);

    // Looks for a frozen stream; true (once) when the address should be opened again now.
    [[nodiscard]] bool reopenDue(qint64 now);

    [[nodiscard]] bool reconnecting() const { return m_attempts > 0; }
    // Reopens since frames last flowed, counting the one scheduled.
    [[nodiscard]] int attempts() const { return m_attempts; }
    // When the scheduled reopen is due; only meaningful while waiting for one.
    [[nodiscard]] qint64 reopenAt() const { return m_reopenAt; }
    [[nodiscard]] bool waiting() const { return m_state == State::Waiting; }

    // The delay before the given attempt (1, 2, …).
    [[nodiscard]] qint64 delayBefore(int attempt) const;

private:
    enum class State { Idle, Watching, Waiting };

    Timing m_timing;
    State m_state = State::Idle;
    bool m_sawFrame = false; // since the last (re)open
    bool m_paused = false;
    qint64 m_lastSign = 0; // the last open or frame
    qint64 m_reopenAt = 0;
    int m_attempts = 0;
};
