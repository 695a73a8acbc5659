#pragma once

#include "support/json.h"

#include <QList>
#include <QPointF>
#include <QString>

// One motion detection region of a monitor: a polygon in the detector's frame (x from 0 to its
// width, y from 0 to its height, origin top left) with its own thresholds. Stored in the
// monitor's details under "cords"; edited in place by the region editor.
struct Region {
    QString name = QStringLiteral("Region");
    int sensitivity = 10;
    QString maxSensitivity; // "" for no maximum
    int threshold = 1;
    int colorThreshold = 9;
    QList<QPointF> points; // keep their fractions until saved

    // Never fails: missing or mistyped values give the defaults; points that are not lists of at
    // least two entries are skipped, and entries that are not numbers read as 0.
    [[nodiscard]] static Region fromJson(const Json &object);
    // An integer as it is, another number truncated toward zero, decimal text parsed; anything
    // else gives the fallback.
    [[nodiscard]] static int parseInt(const Json &value, int fallback);
    // The stored form: keys in a fixed order, points as integer pairs rounded half away from zero.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const Region &, const Region &) = default;
};
