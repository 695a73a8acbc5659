#include "screens/logs/app_log_model.h"

#include "screens/logs/log_line_format.h"
#include "services/app_logger.h"

namespace {

bool sameRecord(const AppLogRecord &a, const AppLogRecord &b) {
    return a.time == b.time && a.level == b.level && a.message == b.message;
}

// True when `now` is `before` with one line added on top, the oldest one possibly dropped.
bool oneNewOnTop(const QList<AppLogRecord> &now, const QList<AppLogRecord> &before) {
    if (before.isEmpty())
        return now.size() == 1;
    const bool sizeFits = now.size() == before.size() + 1 || now.size() == before.size();
    return sizeFits && now.size() > 1 && sameRecord(now.at(1), before.first());
}

} // namespace

AppLogModel::AppLogModel(AppLogger &logger, QObject *parent)
    : QAbstractListModel(parent), m_logger(logger), m_records(logger.records()) {
    connect(&logger, &AppLogger::changed, this, &AppLogModel::follow);
}

int AppLogModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant AppLogModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AppLogRecord &record = m_records.at(index.row());
    switch (role) {
    case IconRole:
        return appLogIcon(record.level);
    case ToneRole:
        return int(appLogTone(record.level));
    case MessageRole:
        return record.message;
    case TimeRole:
        return appLogTime(record.time);
    default:
        return {};
    }
}

QHash<int, QByteArray> AppLogModel::roleNames() const {
    return {{IconRole, "icon"}, {ToneRole, "tone"}, {MessageRole, "message"}, {TimeRole, "time"}};
}

// The logger notifies once per added line and once per clear. The usual change is one new line
// on top of what was there (minus the oldest when full); anything else rebuilds the rows.
void AppLogModel::follow() {
    QList<AppLogRecord> now = m_logger.records();
    const qsizetype before = m_records.size();
    if (!oneNewOnTop(now, m_records)) {
        beginResetModel();
        m_records = std::move(now);
        endResetModel();
    } else {
        const qsizetype kept = now.size() - 1;
        if (kept < before) {
            beginRemoveRows({}, int(kept), int(before - 1));
            m_records.resize(kept);
            endRemoveRows();
        }
        beginInsertRows({}, 0, 0);
        m_records = std::move(now);
        endInsertRows();
    }
    if (m_records.size() != before)
        Q_EMIT countChanged();
}
