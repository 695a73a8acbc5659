/*
 * Converts detector filters between the JSON stored in a monitor's details and EventFilter values.
 * Reading goes from the details to an object keyed by id, then to each filter and its conditions;
 * writing takes the same path back. Keys that are not recognised travel in extra, so they survive
 * a round trip.
 */
#include "records/event_filter.h"

#include "support/json_text.h"

#include <QRandomGenerator>

namespace {

Json newFilterActions() {
    return Json{{"halt", "0"},   {"save", ""},    {"indifference", ""},
                {"webhook", ""}, {"command", ""}, {"record", ""}};
}

} // namespace

EventFilter::EventFilter(QString id, QString filterName)
    : id(std::move(id)), filterName(std::move(filterName)), actions(newFilterActions()) {}

EventFilter EventFilter::fromJson(const QString &id, const Json &object) {
    EventFilter filter(id, jsonTextAt(object, "filter_name").value_or(id));
    filter.enabled = jsonTextAt(object, "enabled").value_or(QStringLiteral("1"));
    // The constructor has already put in a default condition, which would otherwise stand before
    // the stored ones.
    filter.where.clear();
    const auto where = object.find("where");
    if (where != object.end() && where->is_array()) {
        for (const Json &element : *where) {
            if (element.is_object())
                filter.where.append(FilterCondition::fromJson(element));
        }
    }
    if (filter.where.isEmpty())
        filter.where.append(FilterCondition());
    // Drops the actions the constructor gave, so a stored filter does not gain keys it never had.
    filter.actions = Json::object();
    const auto actions = object.find("actions");
    if (actions != object.end() && actions->is_object()) {
        for (const auto &[key, value] : actions->items())
            filter.actions[key] = toStd(jsonText(value).value_or(QString()));
    }
    for (const auto &[key, value] : object.items()) {
        // "id" is left out of extra too: the id argument has decided it, and toJson writes extra
        // last, so a stale one would overwrite it.
        if (key != "id" && key != "filter_name" && key != "enabled" && key != "where" &&
            key != "actions")
            filter.extra[key] = value;
    }
    return filter;
}

Json EventFilter::toJson() const {
    Json conditions = Json::array();
    for (const FilterCondition &condition : where)
        conditions.push_back(condition.toJson());
    Json object = Json::object();
    object["id"] = toStd(id);
    object["filter_name"] = toStd(filterName);
    object["enabled"] = toStd(enabled);
    object["where"] = std::move(conditions);
    // actions is a public field that can hold any JSON type; anything but an object is written as
    // {}.
    object["actions"] = actions.is_object() ? actions : Json::object();
    for (const auto &[key, value] : extra.items())
        object[key] = value;
    return object;
}

QString EventFilter::generateId() {
    static const QLatin1String alphabet("abcdefghijklmnopqrstuvwxyz0123456789");
    QString id;
    // Five draws from 36 characters give 60,466,176 possible ids; nothing here checks that an id
    // is unused.
    for (int i = 0; i < 5; ++i)
        id.append(alphabet[QRandomGenerator::global()->bounded(int(alphabet.size()))]);
    return id;
}

QString EventFilter::generateIdAvoiding(const QStringList &taken,
                                        const std::function<QString()> &generate) {
    QString id = generate();
    // Ends only if generate can return an id outside taken.
    while (taken.contains(id))
        id = generate();
    return id;
}

QList<EventFilter> parseDetectorFilters(const Json &details) {
    QList<EventFilter> filters;
    const auto stored = details.find("detector_filters");
    if (stored == details.end())
        return filters;
    Json object = Json::object();
    if (stored->is_object()) {
        object = *stored;
    } else if (stored->is_string() && !stored->get<std::string>().empty()) {
        // The stored text is itself JSON and needs a second parse. If that fails or gives no
        // object, object stays empty and the loop below adds nothing.
        const std::optional<Json> decoded =
            parseJson(std::string_view(stored->get_ref<const std::string &>()));
        if (decoded && decoded->is_object())
            object = *decoded;
    }
    for (const auto &[key, value] : object.items()) {
        if (value.is_object())
            filters.append(EventFilter::fromJson(fromStd(key), value));
    }
    return filters;
}

QString detectorFiltersText(const QList<EventFilter> &filters) {
    Json byId = Json::object();
    // The id is both the key here and a member of the filter's own object; reading back uses the
    // key.
    for (const EventFilter &filter : filters)
        byId[toStd(filter.id)] = filter.toJson();
    return toJsonText(byId);
}
