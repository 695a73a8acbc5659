#pragma once

#include "records/korvane_log.h"
#include "support/load_state.h"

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
    Q_PROPERTY(LoadState *systemLoad READ systemLoad CONSTANT)
    // The failure's message, or "No system logs." for an empty log; "" otherwise.
    Q_PROPERTY(QString systemNotice READ systemNotice NOTIFY systemChanged)
    // One map per line, in server order: message, tone (a Tone), details (the small second row).
    Q_PROPERTY(QVariantList systemLines READ systemLines NOTIFY systemChanged)
    Q_PROPERTY(AppLogModel *appLines READ appLines CONSTANT)
public:
    explicit LogsScreen(QObject *parent = nullptr);

    [[nodiscard]] LoadState *systemLoad() { return &m_systemLoad; }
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
    AppLogModel *m_appLines;
    LoadState m_systemLoad;
    bool m_started = false;
    QList<KorvaneLog> m_lines; // of the last successful load
};
