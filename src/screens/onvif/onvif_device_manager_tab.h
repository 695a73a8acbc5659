#pragma once

#include "records/monitor.h"
#include "screens/onvif/onvif_device_form.h"
#include "support/load_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a save reports: the groups the camera refused, or that all went through.
struct OnvifSaveOutcome {
    QString text;
    bool warning = false;
};
[[nodiscard]] OnvifSaveOutcome saveOutcomeOf(const Json &responses);

// The "ONVIF" destination: picks one of the account's monitors, loads its camera's device
// settings into the form, writes changed settings back or reboots the camera.
class OnvifDeviceManagerTab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState *monitorsLoad READ monitorsLoad CONSTANT)
    Q_PROPERTY(LoadState *dataLoad READ dataLoad CONSTANT)
    Q_PROPERTY(QStringList monitorNames READ monitorNames NOTIFY monitorsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap form READ form NOTIFY formChanged)
    // The imaging rows that had a value when the data arrived; clearing one keeps its row.
    Q_PROPERTY(QVariantList imagingRows READ imagingRows NOTIFY formChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(bool rebooting READ rebooting NOTIFY busyChanged)
public:
    explicit OnvifDeviceManagerTab(QObject *parent = nullptr);

    [[nodiscard]] LoadState *monitorsLoad() { return &m_monitorsLoad; }
    [[nodiscard]] LoadState *dataLoad() { return &m_dataLoad; }
    [[nodiscard]] QStringList monitorNames() const;
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] QString selectedName() const;
    [[nodiscard]] QVariantMap form() const;
    [[nodiscard]] QVariantList imagingRows() const { return m_imagingRows; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool rebooting() const { return m_rebooting; }

public Q_SLOTS:
    void loadMonitors();
    void selectMonitor(int index);
    // Loads the selected monitor's device data again.
    void reload();
    // Sets one field of the form by its name in `form`.
    void setField(const QString &name, const QVariant &value);
    void selectEncoder(const QString &token);
    void syncClock();
    // Both run after the view's confirmation.
    void save();
    void reboot();

Q_SIGNALS:
    void monitorsChanged();
    void selectionChanged();
    void formChanged();
    void busyChanged();
    // A transient message for the bar at the bottom; `warning` shows it in the error colour.
    void notice(const QString &text, bool warning, int durationMs);

private:
    QCoro::Task<> runSave(QString mid, Json payload);
    QCoro::Task<> runReboot(QString mid);
    void setBusy(bool *flag, bool value);
    [[nodiscard]] bool canWrite() const;

    LoadState m_monitorsLoad;
    LoadState m_dataLoad;
    QList<Monitor> m_monitors;
    int m_selected = -1;
    OnvifDeviceForm m_form;
    QVariantList m_imagingRows; // {field, label} of each imaging row shown
    bool m_saving = false;
    bool m_rebooting = false;
};
