#pragma once

#include "records/file_bin_entry.h"
#include "records/monitor.h"
#include "support/load_state.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The "FileBin" destination: the files the server keeps for a date range and, optionally, one
// monitor; each can be played, downloaded or deleted.
class FileBinTab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    Q_PROPERTY(bool started READ started NOTIFY filesChanged)
    // One map per file, in server order: name, monitorName, lines (the subtitle lines), size,
    // isVideo.
    Q_PROPERTY(QVariantList files READ files NOTIFY filesChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY filesChanged)
    // "All", then each monitor's name.
    Q_PROPERTY(QStringList monitorChoices READ monitorChoices NOTIFY monitorsChanged)
    Q_PROPERTY(int monitorChoice READ monitorChoice WRITE setMonitorChoice NOTIFY rangeChanged)
    Q_PROPERTY(QDateTime from READ from NOTIFY rangeChanged)
    Q_PROPERTY(QDateTime to READ to NOTIFY rangeChanged)
    Q_PROPERTY(QString fromLabel READ fromLabel NOTIFY rangeChanged)
    Q_PROPERTY(QString toLabel READ toLabel NOTIFY rangeChanged)
public:
    explicit FileBinTab(QObject *parent = nullptr);

    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] bool started() const { return m_started; }
    [[nodiscard]] QVariantList files() const;
    [[nodiscard]] QString notice() const;
    [[nodiscard]] QStringList monitorChoices() const;
    [[nodiscard]] int monitorChoice() const { return m_monitorChoice; }
    void setMonitorChoice(int choice);
    [[nodiscard]] QDateTime from() const { return m_from; }
    [[nodiscard]] QDateTime to() const { return m_to; }
    [[nodiscard]] QString fromLabel() const;
    [[nodiscard]] QString toLabel() const;

    // The range asked of the server: from `from` to a day after `to`, so that a picked "To"
    // day (a local midnight) is included whole.
    [[nodiscard]] static std::pair<QDateTime, QDateTime> requestRange(const QDateTime &from,
                                                                      const QDateTime &to);
    // The range after "From" (isFrom) or "To" becomes `picked`: the other follows it when they
    // would cross.
    [[nodiscard]] static std::pair<QDateTime, QDateTime>
    pickedRange(const QDateTime &from, const QDateTime &to, bool isFrom, const QDateTime &picked);
    // The subtitle lines of a file's row.
    [[nodiscard]] static QStringList detailLines(const FileBinEntry &entry);

    // The rows for these files and monitors, as the view shows them.
    void showFiles(QList<FileBinEntry> files, const QList<Monitor> &monitors);

public Q_SLOTS:
    // Loads the monitors (for the filter and the names), then the files.
    void init();
    void load();
    void pickDate(bool isFrom, const QDateTime &picked);
    [[nodiscard]] QString fileUrl(int index) const;
    [[nodiscard]] QString fileName(int index) const;
    // Deletes the file (the view asked first), then loads the list again.
    void remove(int index);

Q_SIGNALS:
    void filesChanged();
    void monitorsChanged();
    void rangeChanged();
    // A deletion or the reload after it failed: the message for the user.
    void failed(const QString &message);

private:
    QCoro::Task<> removeFile(FileBinEntry entry);
    [[nodiscard]] QString filterMid() const;

    LoadState m_load;
    bool m_started = false;
    QList<FileBinEntry> m_files;
    QList<Monitor> m_monitors;
    QHash<QString, QString> m_names; // mid -> name
    int m_monitorChoice = 0;         // 0: all
    // Until a date is picked, the week before the moment the tab opened.
    QDateTime m_to = QDateTime::currentDateTime();
    QDateTime m_from = m_to.addSecs(-7 * 86400);
};
