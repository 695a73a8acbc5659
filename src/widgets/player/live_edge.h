#pragma once

#include <QtGlobal>

// Keeps a live stream near its newest frame. Players buffer what arrives faster than it is shown
// (servers send a few seconds at once to a new viewer; a stall is followed by a burst), and then
// show everything late by that much for as long as they play. When more than `behindLimit`
// seconds wait in the buffer at `samplesBehind` samples in a row, the player plays faster until
// no more than `caughtUp` seconds wait. Playing faster works on every stream; skipping ahead
// within the buffer makes some demuxers (fragmented MP4) seek back in a stream that cannot, which
// ends it.
//
// A stream may also jump ahead in time: a player that fell behind a live playlist skips the
// segments that expired, and the next frame is stamped seconds after the last. Played by their
// times, the picture stands still over the gap while frames wait in the buffer. When the picture
// has not moved for `stillLimitMs` with more than `behindLimit` seconds waiting, the waiting
// frames are shown as they are decoded, until no more than `caughtUp` seconds wait.
class LiveEdge {
public:
    static constexpr double behindLimit = 1.0;
    static constexpr double caughtUp = 0.5;
    static constexpr double catchUpSpeed = 3.0;
    // Streams that arrive a group of pictures (a second or two) at a time fill the buffer past the
    // limit at every group; only samples spanning more than a group (2.5 s at the live watch's
    // pace) tell drift from arrival. Catching up on every group showed a tile's frames three at a
    // time, and the window could not draw them all.
    static constexpr int samplesBehind = 5;
    // Longer than between two frames of a camera at 1 frame a second, well under the 2 s after
    // which an operator takes a picture for frozen.
    static constexpr qint64 stillLimitMs = 1100;

    struct Pace {
        double speed = 1;
        bool untimed = false; // frames shown as decoded, not at their times
        bool operator==(const Pace &other) const = default;
    };

    // How to play from now, given the seconds buffered ahead of the picture and how long the
    // picture has stood still.
    [[nodiscard]] Pace paceFor(double bufferedSeconds, qint64 stillMs);
    // A new load starts with nothing behind.
    void reset() {
        m_samplesBehind = 0;
        m_catchingUp = false;
        m_pastGap = false;
    }

private:
    [[nodiscard]] double speedFor(double bufferedSeconds);

    int m_samplesBehind = 0;
    bool m_catchingUp = false;
    bool m_pastGap = false;
};
