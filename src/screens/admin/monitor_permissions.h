#pragma once

#include "records/monitor.h"
#include "support/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

// What a key, user or permission set may do with single monitors: four columns (view, edit,
// see videos, delete videos), each a set of monitor ids in the order they were added.
struct MonitorPermission {
    const char *name;  // the map key on the wire
    const char *label; // the column's heading
};
inline constexpr std::array<MonitorPermission, 4> monitorPermissionList{{
    {"monitors", "View"},
    {"monitor_edit", "Edit"},
    {"video_view", "Videos"},
    {"video_delete", "Del Videos"},
}};

// The ids of a JSON array as text (numbers in decimal), each once at its first place; any other
// value gives none.
[[nodiscard]] QStringList parseMonitorList(const Json &value);

class MonitorPermMap {
public:
    // Each column from parseMonitorList of object[name]; four empty columns for a non-object.
    [[nodiscard]] static MonitorPermMap fromJson(const Json &object);
    // An object with the four names in list order, each column as an array of ids.
    [[nodiscard]] Json toJson() const;

    [[nodiscard]] const QStringList &column(const QString &name) const;
    void replaceColumn(const QString &name, QStringList mids);
    // Adds the id at the end of the column or takes it out; other ids keep their places.
    void setMember(const QString &name, const QString &mid, bool on);
    // Fills the column with exactly the listed monitors' ids, or empties it.
    void setAll(const QString &name, const QList<Monitor> &listed, bool on);

    // The table's rows: mid, name and checked (one bool per column, in list order).
    [[nodiscard]] QVariantList tableRows(const QList<Monitor> &listed) const;
    // The table's columns: name, label and allOn (every listed monitor is in the column).
    [[nodiscard]] QVariantList tableColumns(const QList<Monitor> &listed) const;

    bool operator==(const MonitorPermMap &) const = default;

private:
    std::array<QStringList, monitorPermissionList.size()> m_columns;
};

// The monitors sorted by name in the order of character codes (upper case before lower case).
[[nodiscard]] QList<Monitor> sortedByName(QList<Monitor> monitors);
