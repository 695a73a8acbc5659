/*
 * Converts a detection region between its stored JSON and an editable struct. Reading is lenient:
 * numbers may arrive as numbers or as text, and what cannot be read keeps the struct's default.
 * Writing is strict, with integer points and native numbers for the thresholds.
 */
#include "records/region.h"

#include "support/json_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double coordinate(const Json &value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double parsed = fromStd(value.get_ref<const std::string &>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed))
            return parsed;
    }
    return 0;
}

// A stored coordinate: the nearest integer, halves away from zero.
Json rounded(double value) {
    // For example 2.5 is stored as 3 and -2.5 as -3.
    return static_cast<std::int64_t>(std::llround(value));
}

} // namespace

int Region::parseInt(const Json &value, int fallback) {
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    // Numbers beyond an int are clamped rather than wrapped.
    if (value.is_number_unsigned())
        return int(std::min<std::uint64_t>(value.get<std::uint64_t>(), high));
    // Only signed values get here. The JSON library reports unsigned numbers as integers too, so
    // the unsigned test has to stand first, or a huge value would be read as a negative one.
    if (value.is_number_integer())
        return int(std::clamp<std::int64_t>(value.get<std::int64_t>(), low, high));
    if (value.is_number_float()) {
        // Clamping comes before the cast because converting an out-of-range double to int is
        // undefined. So -3.7 gives -3, 3e10 gives 2147483647, and NaN or infinity gives the
        // fallback.
        const double number = std::trunc(value.get<double>());
        return std::isfinite(number) ? int(std::clamp<double>(number, low, high)) : fallback;
    }
    if (value.is_string()) {
        bool ok = false;
        // Text is not clamped or truncated as numbers are: "3.5" and "99999999999" both fail to
        // parse and give the fallback.
        const int parsed = fromStd(value.get_ref<const std::string &>()).trimmed().toInt(&ok);
        return ok ? parsed : fallback;
    }
    return fallback;
}

Region Region::fromJson(const Json &object) {
    Region region;
    // value() below throws on anything but an object, so other input leaves here with the
    // defaults.
    if (!object.is_object())
        return region;
    region.name = jsonTextAt(object, "name").value_or(region.name);
    region.sensitivity = parseInt(object.value("sensitivity", Json()), region.sensitivity);
    region.maxSensitivity = jsonTextAt(object, "max_sensitivity").value_or(QString());
    region.threshold = parseInt(object.value("threshold", Json()), region.threshold);
    region.colorThreshold =
        parseInt(object.value("color_threshold", Json()), region.colorThreshold);
    const auto points = object.find("points");
    if (points != object.end() && points->is_array()) {
        for (const Json &point : *points) {
            // Entries after the second are ignored: [10, "20.5", 7] becomes the point (10, 20.5).
            if (point.is_array() && point.size() >= 2)
                region.points.append({coordinate(point[0]), coordinate(point[1])});
        }
    }
    return region;
}

Json Region::toJson() const {
    Json points = Json::array();
    for (const QPointF &point : this->points)
        points.push_back(Json::array({rounded(point.x()), rounded(point.y())}));
    Json object = Json::object();
    object["name"] = toStd(name);
    object["sensitivity"] = sensitivity;
    object["max_sensitivity"] = toStd(maxSensitivity);
    object["threshold"] = threshold;
    object["color_threshold"] = colorThreshold;
    object["points"] = std::move(points);
    return object;
}
