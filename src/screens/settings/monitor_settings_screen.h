#pragma once

#include "records/monitor.h"
#include "records/monitor_settings_schema.h"
#include "screens/settings/settings_form.h"
#include "support/load_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Every setting of one monitor in a form built from the server's schema: load, save, reset,
// export and import of the configuration, delete. The page passes the monitor it was opened for.
class MonitorSettingsScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant monitor READ monitor WRITE setMonitor NOTIFY monitorChanged)
    Q_PROPERTY(QString title READ title NOTIFY monitorChanged)
    Q_PROPERTY(QString deletePrompt READ deletePrompt NOTIFY monitorChanged)
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    Q_PROPERTY(SettingsForm *form READ form CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY busyChanged)
    // Export needs a loaded record; before the first load there is nothing to export.
    Q_PROPERTY(bool canExport READ canExport NOTIFY loadedChanged)
    // The monitor the region and event filter editors open: the loaded record, else the input.
    Q_PROPERTY(QVariant editorMonitor READ editorMonitor NOTIFY loadedChanged)
public:
    explicit MonitorSettingsScreen(QObject *parent = nullptr);

    [[nodiscard]] QVariant monitor() const { return QVariant::fromValue(m_monitor); }
    // Sets the monitor and loads it with the schema.
    void setMonitor(const QVariant &monitor);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString deletePrompt() const;
    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] SettingsForm *form() { return &m_form; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool deleting() const { return m_deleting; }
    [[nodiscard]] bool canExport() const { return m_loaded.has_value(); }
    [[nodiscard]] QVariant editorMonitor() const;

    // The record a save sends: the loaded record with every field's value, the details as an
    // object, "mid" and "ke". Every key no field covers goes back as it came.
    [[nodiscard]] Json buildData() const;

public Q_SLOTS:
    // Loads the schema and the monitor again and seeds the form from them.
    void load();
    void save();
    // Seeds the form again from the last loaded record, without a request.
    void reset();
    // Puts the last loaded values back without a message (the user chose to discard edits).
    void discardChanges();
    // buildData as JSON indented by two spaces.
    [[nodiscard]] QString exportText() const;
    // Takes the fields' values from an exported record; true when it could be read.
    bool importText(const QString &text);
    void exportToFile(const QUrl &file);
    void importFromFile(const QUrl &file);
    // Deletes the monitor (after the view asked); deleted() on success.
    void deleteMonitor();

Q_SIGNALS:
    void monitorChanged();
    void busyChanged();
    void loadedChanged();
    // A transient message; `error` shows it in the error colour.
    void notice(const QString &text, bool error);
    void deleted();
    void saved();

private:
    struct Loaded {
        MonitorSettingsSchema schema;
        Monitor monitor;
    };
    static QCoro::Task<Loaded> fetch(QString mid);
    void seed();
    QCoro::Task<> runSave(Json data);
    QCoro::Task<> runDelete(QString mid);

    Monitor m_monitor; // as the opener gave it: its mid and name
    LoadState m_load;
    SettingsForm m_form{SettingsForm::Kind::Monitor};
    std::optional<Loaded> m_loaded;
    bool m_saving = false;
    bool m_deleting = false;
};
