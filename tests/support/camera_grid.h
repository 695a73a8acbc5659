#pragma once

#include "support/json.h"

#include <QByteArray>
#include <string>

// The monitor list of a site with many cameras: `count` cameras named "Camera 0" onwards in a
// block 20 wide, 0.0015° apart, every other one recording, each looking its own way.
[[nodiscard]] inline QByteArray cameraGrid(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        const double lat = 49.250 + (i / 20) * 0.0015;
        const double lng = -123.270 + (i % 20) * 0.0015;
        const std::string geo = std::to_string(lat) + "," + std::to_string(lng) + ",17z," +
                                std::to_string((i * 37) % 360) + ",60,0.12";
        list.push_back({{"mid", "m" + std::to_string(i)},
                        {"ke", "k"},
                        {"name", "Camera " + std::to_string(i)},
                        {"status", i % 2 ? "recording" : "idle"},
                        {"details", {{"geolocation", geo}}}});
    }
    return QByteArray::fromStdString(list.dump());
}
