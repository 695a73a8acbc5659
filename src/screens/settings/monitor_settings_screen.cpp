/*
 * Loads a monitor's schema and record together, edits them in a form, and saves, exports, imports
 * or deletes. Setting the monitor starts the load; its result is kept in m_loaded, which seeding
 * and buildData() read. Saving and exporting both take their data from buildData(), while an
 * import only changes the form and waits for a save. Saving and deleting are coroutines that
 * report through notice() and mark their running time with busyChanged.
 */
#include "screens/settings/monitor_settings_screen.h"

#include "app/app_scope.h"
#include "screens/settings/request_failure.h"
#include "screens/settings/settings_file.h"
#include "screens/settings/settings_values.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

#include <QPointer>
#include <exception>

namespace {

KorvaneApi &api() {
    return AppScope::instance().session()->api();
}

} // namespace

MonitorSettingsScreen::MonitorSettingsScreen(QObject *parent) : QObject(parent) {
    m_form.setParent(this);
}

void MonitorSettingsScreen::setMonitor(const QVariant &monitor) {
    m_monitor = monitor.value<Monitor>();
    Q_EMIT monitorChanged();
    load();
}

QString MonitorSettingsScreen::title() const {
    return QStringLiteral("Settings · ") + m_monitor.name();
}

QString MonitorSettingsScreen::deletePrompt() const {
    return QStringLiteral("This permanently deletes \"%1\" and cannot be undone.")
        .arg(m_monitor.name());
}

QVariant MonitorSettingsScreen::editorMonitor() const {
    // Until a load has succeeded, the monitor handed in by the view stands in for the fetched one.
    return QVariant::fromValue(m_loaded ? m_loaded->monitor : m_monitor);
}

QCoro::Task<MonitorSettingsScreen::Loaded> MonitorSettingsScreen::fetch(QString mid) {
    // Both requests run at once; either failure fails the load, once both have ended.
    auto schemaTask = api().getMonitorSchema();
    auto monitorTask = api().getMonitor(mid);
    Loaded loaded;
    // The first failure is stored instead of thrown at once, so the second task is still awaited
    // before the function leaves.
    std::exception_ptr failure;
    try {
        loaded.schema = co_await std::move(schemaTask);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        loaded.monitor = co_await std::move(monitorTask);
    } catch (...) {
        // If both requests fail, the schema's failure is the one passed on.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return loaded;
}

void MonitorSettingsScreen::load() {
    // save() refuses an unseeded form, so values shown before this load cannot be sent while it is
    // running.
    m_form.setSeeded(false);
    m_load.run(fetch(m_monitor.mid()), [this](Loaded loaded) {
        // The order matters: seed() dereferences m_loaded and walks the form's fields, so the
        // result and its schema must be in place first.
        m_loaded = std::move(loaded);
        m_form.setSchema(m_loaded->schema);
        seed();
        Q_EMIT loadedChanged();
    });
}

void MonitorSettingsScreen::seed() {
    // Needs a loaded monitor; load() has just stored one and discardChanges() checks for it.
    const Monitor &monitor = m_loaded->monitor;
    m_form.seed(seedFormValues(m_form.fields(), monitor.raw(), monitor.details()));
}

Json MonitorSettingsScreen::buildData() const {
    if (!m_loaded)
        return Json::object();
    const Monitor &monitor = m_loaded->monitor;
    // Starts from the full stored record, so keys that no field covers are sent back unchanged.
    Json record = monitor.raw();
    Json details = monitor.details();
    writeFormValues(m_form.fields(), m_form.values(), record, details);
    // The details (as an object), mid and group key go over whatever the fields wrote there.
    record["details"] = std::move(details);
    record["mid"] = toStd(monitor.mid());
    record["ke"] = toStd(api().ke().value_or(QString()));
    return record;
}

void MonitorSettingsScreen::save() {
    if (!m_loaded || !m_form.seeded() || m_saving)
        return;
    runSave(buildData());
}

QCoro::Task<> MonitorSettingsScreen::runSave(Json data) {
    QPointer<MonitorSettingsScreen> self(this);
    m_saving = true;
    Q_EMIT busyChanged();
    // The id comes from the loaded record, as does the one in buildData(), so both arguments name
    // the same monitor. The copy also stays valid if another load replaces m_loaded during the
    // wait.
    const QString mid = m_loaded->monitor.mid();
    const QString failure = co_await requestFailure(api().saveMonitor(mid, std::move(data)));
    if (!self)
        co_return;
    if (failure.isEmpty()) {
        m_form.setDirty(false);
        Q_EMIT notice(QStringLiteral("Monitor settings saved."), false);
        // m_saving is still true here, so a handler that directly calls save() or deleteMonitor()
        // gets no effect.
        Q_EMIT saved();
    } else {
        Q_EMIT notice(failure, true);
    }
    m_saving = false;
    Q_EMIT busyChanged();
}

void MonitorSettingsScreen::reset() {
    if (!m_loaded)
        return;
    discardChanges();
    Q_EMIT notice(QStringLiteral("Form reset to saved values."), false);
}

void MonitorSettingsScreen::discardChanges() {
    if (!m_loaded)
        return;
    // Goes back to the record held in m_loaded, without a request. reset() adds the notice; this
    // method stays silent.
    seed();
    m_form.setDirty(false);
}

QString MonitorSettingsScreen::exportText() const {
    if (!m_loaded)
        return {};
    // Built from the form, so unsaved edits are exported too. The text is indented by two spaces,
    // keeps non-ASCII characters as they are, and replaces invalid UTF-8 instead of throwing.
    return fromStd(buildData().dump(2, ' ', false, Json::error_handler_t::replace));
}

bool MonitorSettingsScreen::importText(const QString &text) {
    // An import before anything is loaded has no fields to match against and ends in the same
    // failure notice as unreadable text.
    const auto values = m_loaded ? importFormValues(m_form.fields(), text) : std::nullopt;
    if (!values) {
        Q_EMIT notice(QStringLiteral("Import failed: invalid JSON."), true);
        return false;
    }
    m_form.merge(*values);
    // Marked as changed because the imported values are only in the form; nothing is sent until
    // save().
    m_form.setDirty(true);
    Q_EMIT notice(QStringLiteral("Imported. Review, then Save to apply."), false);
    return true;
}

void MonitorSettingsScreen::exportToFile(const QUrl &file) {
    if (!m_loaded)
        return;
    const QString problem = writeSettingsFile(file, exportText());
    if (problem.isEmpty())
        Q_EMIT notice(QStringLiteral("Exported to %1.").arg(file.fileName()), false);
    else
        Q_EMIT notice(problem, true);
}

void MonitorSettingsScreen::importFromFile(const QUrl &file) {
    const SettingsFileText read = readSettingsFile(file);
    if (!read.problem.isEmpty())
        Q_EMIT notice(read.problem, true);
    else
        importText(read.text);
}

void MonitorSettingsScreen::deleteMonitor() {
    if (m_deleting || m_saving)
        return;
    // Takes the id from m_monitor rather than m_loaded, so a monitor whose settings failed to load
    // can still be deleted.
    runDelete(m_monitor.mid());
}

QCoro::Task<> MonitorSettingsScreen::runDelete(QString mid) {
    QPointer<MonitorSettingsScreen> self(this);
    m_deleting = true;
    Q_EMIT busyChanged();
    const QString failure = co_await requestFailure(api().deleteMonitor(mid));
    if (!self)
        co_return;
    // The busy state ends before the outcome is announced, so no member is used after deleted()
    // has been emitted.
    m_deleting = false;
    Q_EMIT busyChanged();
    if (failure.isEmpty()) {
        Q_EMIT notice(QStringLiteral("Monitor deleted."), false);
        Q_EMIT deleted();
    } else {
        Q_EMIT notice(failure, true);
    }
}
