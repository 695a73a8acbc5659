#pragma once

#include "records/korvane_log.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppLogModel;

// The "Logs" destination: the server's system log of the account, loaded once when its tab is
// first shown and again on refresh, and the in-app log, live.
class LogsScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState systemState READ systemState NOTIFY systemChanged)
    // The failure's message, or "No system logs." for an empty log; "" otherwise.
    Q_PROPERTY(QString systemNotice READ systemNotice NOTIFY systemChanged)
    // One map per line, in server order: message, color, details (the small second row).
    Q_PROPERTY(QVariantList systemLines READ systemLines NOTIFY systemChanged)
    Q_PROPERTY(AppLogModel *appLines READ appLines CONSTANT)
public:
    enum LoadState { Loading, Failed, Loaded };
    Q_ENUM(LoadState)

    explicit LogsScreen(QObject *parent = nullptr);

    [[nodiscard]] LoadState systemState() const { return m_state; }
    [[nodiscard]] QString systemNotice() const;
    [[nodiscard]] QVariantList systemLines() const;
    [[nodiscard]] AppLogModel *appLines() const { return m_appLines; }

public Q_SLOTS:
    // The system tab is being shown: loads the log the first time only.
    void showSystemLogs();
    void refresh();
    void clearAppLog();

Q_SIGNALS:
    void systemChanged();

private:
    QCoro::Task<> load();
    void setSystem(LoadState state, QList<KorvaneLog> lines, QString failure);

    AppLogModel *m_appLines;
    bool m_started = false;
    int m_loadSerial = 0; // only the latest load may show its result
    LoadState m_state = Loading;
    QList<KorvaneLog> m_lines;
    QString m_failure;
};
