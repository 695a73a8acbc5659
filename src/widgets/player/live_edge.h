#pragma once

// Keeps a live stream near its newest frame. Players buffer what arrives faster than it is shown
// (servers send a few seconds at once to a new viewer; a stall is followed by a burst), and then
// show everything late by that much for as long as they play. When more than `behindLimit`
// seconds wait in the buffer at two samples in a row, the player skips ahead to keep `keep`.
class LiveEdge {
public:
    static constexpr double behindLimit = 1.0;
    static constexpr double keep = 0.3;

    // The seconds to skip now (0: none), given the seconds buffered ahead of the picture.
    [[nodiscard]] double skipFor(double bufferedSeconds);
    // A new load starts with nothing behind.
    void reset() { m_samplesBehind = 0; }

private:
    int m_samplesBehind = 0;
};
