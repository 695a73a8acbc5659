#pragma once

#include "records/monitor_status.h"
#include "support/json.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <memory>

// One camera as the server configures it. The record the server sent is kept whole in raw, so
// that a save sends back every key no screen edits; copies share it.
class Monitor {
    Q_GADGET
    Q_PROPERTY(QString mid READ mid CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString status READ status CONSTANT)
    Q_PROPERTY(MonitorStatus::Kind statusKind READ statusKind CONSTANT)
    Q_PROPERTY(QString streamType READ streamType CONSTANT)
public:
    Monitor(); // an empty record

    // Never fails: missing or mistyped fields give "" and an empty details object.
    [[nodiscard]] static Monitor fromJson(Json record);

    [[nodiscard]] const QString &mid() const { return m_mid; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QString &status() const { return m_status; }
    [[nodiscard]] MonitorStatus::Kind statusKind() const { return MonitorStatus::kindOf(m_status); }
    [[nodiscard]] const QString &streamType() const { return m_streamType; } // lower case, trimmed
    [[nodiscard]] const Json &details() const { return *m_details; }         // always an object
    [[nodiscard]] const Json &raw() const { return *m_raw; }                 // always an object
    [[nodiscard]] bool isBase64() const { return m_streamType == QLatin1String("b64"); }

    // The complete record to save: raw with the edited details (as an object), mid and group key
    // put in; every other key keeps its value and place.
    [[nodiscard]] Json toJson(Json details, const QString &ke) const;

private:
    QString m_mid;
    QString m_name;
    QString m_status;
    QString m_streamType;
    std::shared_ptr<const Json> m_raw;
    std::shared_ptr<const Json> m_details; // points into m_raw when details arrived as an object
};

// Watching or recording, in any case.
[[nodiscard]] bool isActive(const Monitor &monitor);

// Pages receive the monitor they show as a QVariant and read its fields as properties.
Q_DECLARE_METATYPE(Monitor)
