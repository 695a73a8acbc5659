#include "screens/recordings/file_bin_tab.h"

#include "app/app_scope.h"
#include "services/korvane_api.h"
#include "services/session.h"

#include <QLocale>
#include <QPointer>

namespace {

QString dateText(const QDateTime &time) {
    return QLocale().toString(time, QStringLiteral("MMM d, yyyy HH:mm:ss"));
}

} // namespace

FileBinTab::FileBinTab(QObject *parent) : QObject(parent) {
    // notice() depends on m_load as well as m_files, so a change of load state must announce
    // filesChanged() too, or the text on show would go stale.
    connect(&m_load, &LoadState::changed, this, &FileBinTab::filesChanged);
}

std::pair<QDateTime, QDateTime> FileBinTab::requestRange(const QDateTime &from,
                                                         const QDateTime &to) {
    return {from, to.addSecs(86400)};
}

std::pair<QDateTime, QDateTime> FileBinTab::pickedRange(const QDateTime &from, const QDateTime &to,
                                                        bool isFrom, const QDateTime &picked) {
    if (isFrom)
        return {picked, picked > to ? picked : to};
    return {picked < from ? picked : from, picked};
}

QStringList FileBinTab::detailLines(const FileBinEntry &entry) {
    QStringList lines{QStringLiteral("Created ") + dateText(entry.time())};
    if (const auto start = entry.detailStart())
        lines.append(QStringLiteral("Started ") + dateText(*start));
    if (const auto end = entry.detailEnd())
        lines.append(QStringLiteral("Ended ") + dateText(*end));
    return lines;
}

QVariantList FileBinTab::files() const {
    QVariantList rows;
    for (const FileBinEntry &entry : m_files) {
        // A monitor missing from m_names is shown by its id, the second argument of value().
        rows.append(
            QVariantMap{{QStringLiteral("name"), entry.name()},
                        {QStringLiteral("monitorName"), m_names.value(entry.mid(), entry.mid())},
                        {QStringLiteral("lines"), detailLines(entry)},
                        {QStringLiteral("size"), entry.humanSize()},
                        {QStringLiteral("isVideo"), entry.isVideo()}});
    }
    return rows;
}

QString FileBinTab::notice() const {
    if ((!m_started || m_load.isLoaded()) && m_files.isEmpty())
        return QStringLiteral("No files in this range.");
    return {};
}

QStringList FileBinTab::monitorChoices() const {
    QStringList choices{QStringLiteral("All")};
    for (const Monitor &monitor : m_monitors)
        choices.append(monitor.name());
    return choices;
}

void FileBinTab::setMonitorChoice(int choice) {
    // "All" takes position 0, so a choice equal to the number of monitors is valid: with 3
    // monitors, 0 to 3 pass.
    if (choice == m_monitorChoice || choice < 0 || choice > m_monitors.size())
        return;
    m_monitorChoice = choice;
    Q_EMIT rangeChanged();
    load();
}

QString FileBinTab::fromLabel() const {
    return QLocale().toString(m_from, QStringLiteral("MMM d, yyyy"));
}

QString FileBinTab::toLabel() const {
    return QLocale().toString(m_to, QStringLiteral("MMM d, yyyy"));
}

QString FileBinTab::filterMid() const {
    // Undoes the shift caused by "All": choice 2 reads m_monitors[1], and choice 0 gives an empty
    // id.
    return m_monitorChoice > 0 ? m_monitors[m_monitorChoice - 1].mid() : QString();
}

void FileBinTab::showFiles(QList<FileBinEntry> files, const QList<Monitor> &monitors) {
    m_monitors = monitors;
    // Cleared first so that monitors gone from the new list leave no names behind.
    m_names.clear();
    for (const Monitor &monitor : m_monitors)
        m_names.insert(monitor.mid(), monitor.name());
    m_files = std::move(files);
    Q_EMIT monitorsChanged();
    Q_EMIT filesChanged();
}

void FileBinTab::init() {
    Session *session = AppScope::instance().session();
    if (!session)
        return;
    QPointer<FileBinTab> self(this);
    // The tab and the API are parameters, not captures: the coroutine frame keeps its parameters,
    // while this temporary lambda is gone once the statement ends.
    [](QPointer<FileBinTab> self, KorvaneApi &api) -> QCoro::Task<> {
        QList<Monitor> monitors;
        try {
            monitors = co_await api.getMonitors();
        } catch (const std::exception &) {
            // Without the list the filter offers "All" only and rows show monitor ids.
        }
        if (!self)
            co_return;
        // Passes the current files back unchanged, so that only the monitors and their names are
        // new.
        self->showFiles(self->m_files, monitors);
        self->load();
    }(self, session->api());
}

void FileBinTab::load() {
    Session *session = AppScope::instance().session();
    if (!session)
        return;
    m_started = true;
    const auto [start, end] = requestRange(m_from, m_to);
    m_load.run(session->api().getFileBinFiles(filterMid(), start, end),
               [this](QList<FileBinEntry> files) {
                   m_files = std::move(files);
                   Q_EMIT filesChanged();
               });
}

void FileBinTab::pickDate(bool isFrom, const QDateTime &picked) {
    // A picked day counts from its local midnight.
    std::tie(m_from, m_to) =
        pickedRange(m_from, m_to, isFrom, picked.toLocalTime().date().startOfDay());
    Q_EMIT rangeChanged();
    load();
}

QString FileBinTab::fileUrl(int index) const {
    const Session *session = AppScope::instance().session();
    if (!session || index < 0 || index >= m_files.size())
        return {};
    return session->api().fileBinFileUrl(m_files[index].mid(), m_files[index].name());
}

QString FileBinTab::fileName(int index) const {
    return index >= 0 && index < m_files.size() ? m_files[index].name() : QString();
}

void FileBinTab::remove(int index) {
    if (index >= 0 && index < m_files.size())
        removeFile(m_files[index]);
}

// The entry is taken by value because the coroutine outlives the call, and a reload may replace
// m_files while the deletion is pending.
QCoro::Task<> FileBinTab::removeFile(FileBinEntry entry) {
    Session *session = AppScope::instance().session();
    if (!session)
        co_return;
    QPointer<FileBinTab> self(this);
    QString failure;
    try {
        co_await session->api().deleteFileBinFile(entry.mid(), entry.name());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        Q_EMIT failed(failure);
        co_return;
    }
    load();
    // Connected after load() returns, so changes emitted during that call don't use up the single
    // shot.
    connect(
        &m_load, &LoadState::changed, this,
        [this] {
            if (m_load.status() == LoadState::Failed)
                Q_EMIT failed(m_load.error());
        },
        Qt::SingleShotConnection);
}
