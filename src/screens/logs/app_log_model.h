#pragma once

#include "services/app_log_record.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

class AppLogger;

// The in-app log as display rows, newest first, following the logger as it changes. A new line
// is inserted at the top (and the oldest removed when the log is full), so a reader scrolled down
// the list keeps their place.
class AppLogModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { IconRole = Qt::UserRole + 1, ToneRole, MessageRole, TimeRole };

    explicit AppLogModel(AppLogger &logger, QObject *parent = nullptr);

    [[nodiscard]] int count() const { return int(m_records.size()); }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void follow();

    AppLogger &m_logger;
    QList<AppLogRecord> m_records; // newest first, as last seen
};
