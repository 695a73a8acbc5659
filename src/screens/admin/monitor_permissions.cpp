/*
 * Converts monitor permissions between a JSON object and ordered id lists, edits them by column
 * name and lays them out for a table. The position in monitorPermissionList ties it together: slot
 * i of m_columns belongs to entry i, and columnIndex turns a name into that slot. fromJson fills
 * the slots, the setters change them, and toJson writes them back under the same names.
 */
#include "screens/admin/monitor_permissions.h"

#include "support/json_text.h"

#include <QVariantMap>
#include <algorithm>

namespace {

int columnIndex(const QString &name) {
    for (std::size_t i = 0; i < monitorPermissionList.size(); ++i) {
        if (name == QLatin1String(monitorPermissionList[i].name))
            return int(i);
    }
    // Callers test for -1 before indexing m_columns: for an unknown name column() answers with an
    // empty list and the setters do nothing.
    return -1;
}

bool holdsAll(const QStringList &column, const QList<Monitor> &listed) {
    // True for an empty list as well, so with no monitors listed each column reports allOn.
    return std::all_of(listed.cbegin(), listed.cend(),
                       [&](const Monitor &monitor) { return column.contains(monitor.mid()); });
}

} // namespace

QStringList parseMonitorList(const Json &value) {
    QStringList mids;
    if (!value.is_array())
        return mids;
    for (const Json &element : value) {
        const std::optional<QString> mid = jsonText(element);
        // Elements without a text form are skipped. The comparison is on text, so [5, "5", 7]
        // gives "5" and "7".
        if (mid && !mids.contains(*mid))
            mids.append(*mid);
    }
    return mids;
}

MonitorPermMap MonitorPermMap::fromJson(const Json &object) {
    MonitorPermMap map;
    if (!object.is_object())
        return map;
    for (std::size_t i = 0; i < monitorPermissionList.size(); ++i) {
        const auto found = object.find(monitorPermissionList[i].name);
        // A missing key leaves its column empty, the same result as an empty array.
        if (found != object.end())
            map.m_columns[i] = parseMonitorList(*found);
    }
    return map;
}

Json MonitorPermMap::toJson() const {
    Json object = Json::object();
    for (std::size_t i = 0; i < monitorPermissionList.size(); ++i) {
        // An empty column is still written, as [], so all the names are present in the result.
        Json ids = Json::array();
        for (const QString &mid : m_columns[i])
            ids.push_back(toStd(mid));
        object[monitorPermissionList[i].name] = std::move(ids);
    }
    return object;
}

const QStringList &MonitorPermMap::column(const QString &name) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const QStringList none;
    const int index = columnIndex(name);
    return index < 0 ? none : m_columns[std::size_t(index)];
}

void MonitorPermMap::replaceColumn(const QString &name, QStringList mids) {
    const int index = columnIndex(name);
    if (index >= 0)
        m_columns[std::size_t(index)] = std::move(mids);
}

// Switching an id off and on again moves it to the end: {a, b} becomes {b, a}, which operator==
// counts as different.
void MonitorPermMap::setMember(const QString &name, const QString &mid, bool on) {
    const int index = columnIndex(name);
    if (index < 0)
        return;
    QStringList &column = m_columns[std::size_t(index)];
    if (!on)
        column.removeAll(mid);
    else if (!column.contains(mid))
        column.append(mid);
}

// Replaces the column instead of merging into it, so ids of monitors outside the list are dropped:
// {a, z} with a and b listed becomes {a, b} when on and {} when off.
void MonitorPermMap::setAll(const QString &name, const QList<Monitor> &listed, bool on) {
    QStringList mids;
    if (on) {
        for (const Monitor &monitor : listed) {
            if (!mids.contains(monitor.mid()))
                mids.append(monitor.mid());
        }
    }
    replaceColumn(name, std::move(mids));
}

QVariantList MonitorPermMap::tableRows(const QList<Monitor> &listed) const {
    QVariantList rows;
    for (const Monitor &monitor : listed) {
        QVariantList checked;
        // Runs in the slot order that tableColumns also uses, so the n-th flag belongs under the
        // n-th heading.
        for (const QStringList &column : m_columns)
            checked.append(column.contains(monitor.mid()));
        rows.append(QVariantMap{{QStringLiteral("mid"), monitor.mid()},
                                {QStringLiteral("name"), monitor.name()},
                                {QStringLiteral("checked"), checked}});
    }
    return rows;
}

QVariantList MonitorPermMap::tableColumns(const QList<Monitor> &listed) const {
    QVariantList columns;
    for (std::size_t i = 0; i < monitorPermissionList.size(); ++i) {
        columns.append(QVariantMap{
            {QStringLiteral("name"), QString::fromLatin1(monitorPermissionList[i].name)},
            {QStringLiteral("label"), QString::fromLatin1(monitorPermissionList[i].label)},
            {QStringLiteral("allOn"), holdsAll(m_columns[i], listed)}});
    }
    return columns;
}

QList<Monitor> sortedByName(QList<Monitor> monitors) {
    // A stable sort keeps monitors of equal name in the order they came in.
    std::stable_sort(monitors.begin(), monitors.end(),
                     [](const Monitor &a, const Monitor &b) { return a.name() < b.name(); });
    return monitors;
}
