#pragma once

#include "records/filter_condition.h"
#include "support/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One event filter of a monitor: a chain of conditions and the actions taken on the events they
// match. Monitors keep their filters in details["detector_filters"], keyed by id.
struct EventFilter {
    // A new filter: enabled, one default condition and the actions a new filter starts with.
    EventFilter(QString id, QString filterName);

    // The filter stored under `id`. A missing or empty "where" gives one default condition;
    // missing "actions" give none (not the new-filter ones); the object's own "id" is ignored.
    [[nodiscard]] static EventFilter fromJson(const QString &id, const Json &object);
    // "id", "filter_name", "enabled", "where", "actions", in that order, then the unknown keys.
    [[nodiscard]] Json toJson() const;

    // Five characters of a-z and 0-9.
    [[nodiscard]] static QString generateId();
    // A new id from `generate`, drawn again until it is none of `taken`.
    [[nodiscard]] static QString
    generateIdAvoiding(const QStringList &taken,
                       const std::function<QString()> &generate = &EventFilter::generateId);

    QString id;
    QString filterName;
    QString enabled = QStringLiteral("1");
    QList<FilterCondition> where{FilterCondition()};
    Json actions;                // text values by action key, in stored order
    Json extra = Json::object(); // keys this client does not know, kept for the server
};

// The filters of a monitor's details value "detector_filters": JSON text of an object or the
// object itself. Anything unusable (bad JSON, not an object, entries that are not objects) is
// skipped.
[[nodiscard]] QList<EventFilter> parseDetectorFilters(const Json &details);

// The object of filters by id, in list order, as JSON text; a later filter with the same id
// replaces an earlier one.
[[nodiscard]] QString detectorFiltersText(const QList<EventFilter> &filters);
