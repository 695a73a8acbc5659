#pragma once

#include "records/event_filter.h"
#include "records/monitor.h"
#include "support/load_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// A monitor's event filters on a page of their own: fetched afresh with the monitor, edited in
// memory (filters, their conditions and actions) and written back all at once on Save.
class EventFiltersScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant monitor READ monitor WRITE setMonitor NOTIFY monitorChanged)
    Q_PROPERTY(QString title READ title NOTIFY monitorChanged)
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    // One map per filter, in list order: name and enabled.
    Q_PROPERTY(QVariantList filterEntries READ filterEntries NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed) // -1 when none
    // The selected filter's name as its field shows it.
    Q_PROPERTY(QString filterName READ filterName NOTIFY changed)
    Q_PROPERTY(bool filterEnabled READ filterEnabled NOTIFY changed)
    // One map per condition of the selected filter: open, field, operator, close and join (choice
    // indexes, -1 for a stored value not offered), value, hint, isLast and canRemove.
    Q_PROPERTY(QVariantList conditions READ conditions NOTIFY changed)
    // The selected filter's action selectors in order: key, label, items and index.
    Q_PROPERTY(QVariantList actionSelectors READ actionSelectors NOTIFY changed)
    Q_PROPERTY(QString indifference READ indifference NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QStringList openBracketLabels READ openBracketLabels CONSTANT)
    Q_PROPERTY(QStringList closeBracketLabels READ closeBracketLabels CONSTANT)
    Q_PROPERTY(QStringList fieldLabels READ fieldLabels CONSTANT)
    Q_PROPERTY(QStringList operatorLabels READ operatorLabels CONSTANT)
    Q_PROPERTY(QStringList joinLabels READ joinLabels CONSTANT)
public:
    explicit EventFiltersScreen(QObject *parent = nullptr);

    [[nodiscard]] QVariant monitor() const { return QVariant::fromValue(m_monitor); }
    void setMonitor(const QVariant &monitor);
    [[nodiscard]] QString title() const;
    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] const QList<EventFilter> &filters() const { return m_filters; }
    [[nodiscard]] QVariantList filterEntries() const;
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] const QString &filterName() const { return m_nameText; }
    [[nodiscard]] bool filterEnabled() const;
    [[nodiscard]] QVariantList conditions() const;
    [[nodiscard]] QVariantList actionSelectors() const;
    [[nodiscard]] QString indifference() const;
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QStringList openBracketLabels() const;
    [[nodiscard]] QStringList closeBracketLabels() const;
    [[nodiscard]] QStringList fieldLabels() const;
    [[nodiscard]] QStringList operatorLabels() const;
    [[nodiscard]] QStringList joinLabels() const;

    // The list stands beside the detail from this width on, and above it below.
    Q_INVOKABLE static bool compactAt(qreal width) { return width < 700; }

    // The monitor record a save sends: as loaded, with the filters in its details and the
    // account's group key.
    [[nodiscard]] Json saveRecord(const QString &ke) const;
    // Takes filters as if loaded from this monitor record (the load without the request).
    void takeMonitor(const Monitor &loaded);

public Q_SLOTS:
    void load();
    void selectFilter(int index);
    void addFilter();
    void deleteFilter();
    void setFilterName(const QString &name);
    void setFilterEnabled(bool on);
    void addCondition();
    void removeCondition(int row);
    // part is "openBracket", "p1", "p2", "closeBracket" or "p4"; index into its choices.
    void chooseConditionPart(int row, const QString &part, int index);
    void setConditionValue(int row, const QString &value);
    void chooseAction(const QString &key, int index);
    void setIndifference(const QString &text);
    void save();

Q_SIGNALS:
    void monitorChanged();
    void changed();
    void saved();
    void failed(const QString &message);

private:
    [[nodiscard]] EventFilter *current();
    [[nodiscard]] const EventFilter *current() const;
    QCoro::Task<> runSave(Json record);

    Monitor m_monitor; // as the page was opened with it
    LoadState m_load;
    std::optional<Monitor> m_loaded;
    QList<EventFilter> m_filters;
    int m_selected = -1;
    QString m_nameText;
    bool m_saving = false;
};
