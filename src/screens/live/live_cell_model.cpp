/*
 * Holds the cells of the live grid as list rows and turns a new set of cells into the smallest row
 * changes that keep running players alive. setCells() compares old and new cells row by row:
 * samePlayer() decides whether a row must be replaced, and sameLook() whether its data needs
 * announcing. Rows past the shorter of the two lists are then added or dropped at the end. data()
 * reads each role from the stored cell.
 */
#include "screens/live/live_cell_model.h"

namespace {

// Whether two cells can share one player: the same monitor on the same address.
bool samePlayer(const LiveCell &a, const LiveCell &b) {
    const QString midA = a.monitor ? a.monitor->mid() : QString();
    const QString midB = b.monitor ? b.monitor->mid() : QString();
    // An empty cell and a monitor with an empty mid both yield "" here, so has_value() is compared
    // as well to tell them apart.
    return a.monitor.has_value() == b.monitor.has_value() && midA == midB && a.url == b.url;
}

// Covers what can change while the player runs on; the mid and the address are left to
// samePlayer(), which setCells() asks first.
bool sameLook(const LiveCell &a, const LiveCell &b) {
    const auto status = [](const LiveCell &cell) {
        return cell.monitor ? cell.monitor->status() : QString();
    };
    const auto name = [](const LiveCell &cell) {
        return cell.monitor ? cell.monitor->name() : QString();
    };
    return status(a) == status(b) && name(a) == name(b) && a.unsupportedText == b.unsupportedText &&
           a.canChange == b.canChange && a.motion == b.motion && a.focused == b.focused;
}

} // namespace

// The mid goes in last, so a percent sequence inside it is not taken for a placeholder.
QString LiveCell::identity(int index) const {
    return QStringLiteral("cell_%1_%2")
        .arg(index)
        .arg(monitor ? monitor->mid() : QStringLiteral("empty"));
}

LiveCellModel::LiveCellModel(QObject *parent) : QAbstractListModel(parent) {}

int LiveCellModel::rowCount(const QModelIndex &parent) const {
    // The rows of a flat list have no children, so a valid parent has none.
    return parent.isValid() ? 0 : count();
}

QVariant LiveCellModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LiveCell &cell = m_cells[index.row()];
    // Stands in for the monitor of an empty cell, so the roles below can read their fields without
    // a check each.
    const Monitor empty;
    const Monitor &monitor = cell.monitor ? *cell.monitor : empty;
    switch (role) {
    case IdentityRole:
        return cell.identity(index.row());
    case OccupiedRole:
        return cell.monitor.has_value();
    case MonitorRole:
        return cell.monitor ? QVariant::fromValue(monitor) : QVariant();
    case MidRole:
        return monitor.mid();
    case NameRole:
        return monitor.name();
    case StatusKindRole:
        return monitor.statusKind();
    case UrlRole:
        return cell.url;
    case UnsupportedTextRole:
        return cell.unsupportedText;
    case CanChangeRole:
        return cell.canChange;
    case MotionRole:
        return cell.motion;
    case FocusedRole:
        return cell.focused;
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveCellModel::roleNames() const {
    return {{IdentityRole, "identity"},
            {OccupiedRole, "occupied"},
            {MonitorRole, "monitor"},
            {MidRole, "mid"},
            {NameRole, "name"},
            {StatusKindRole, "statusKind"},
            {UrlRole, "url"},
            {UnsupportedTextRole, "unsupportedText"},
            {CanChangeRole, "canChange"},
            {MotionRole, "motion"},
            {FocusedRole, "focused"}};
}

void LiveCellModel::setCells(const QList<LiveCell> &cells) {
    const int before = count();
    const int kept = std::min(before, int(cells.size()));
    for (int i = 0; i < kept; ++i) {
        if (!samePlayer(m_cells[i], cells[i])) {
            // A dataChanged would keep the row's delegate, and with it the old player; removing
            // and inserting makes the view build a new one. The row returns at the same index, so
            // the loop's later indexes still match.
            beginRemoveRows({}, i, i);
            m_cells.removeAt(i);
            endRemoveRows();
            beginInsertRows({}, i, i);
            m_cells.insert(i, cells[i]);
            endInsertRows();
        } else if (!sameLook(m_cells[i], cells[i])) {
            m_cells[i] = cells[i];
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    if (cells.size() > before) {
        // Row ranges include their last row: going from 4 cells to 9 inserts rows 4 to 8, and
        // going back removes the same rows.
        beginInsertRows({}, before, int(cells.size()) - 1);
        m_cells.append(cells.mid(before));
        endInsertRows();
    } else if (cells.size() < before) {
        beginRemoveRows({}, int(cells.size()), before - 1);
        m_cells.resize(cells.size());
        endRemoveRows();
    }
    // Replaced rows come in pairs of removal and insertion, so only growing or shrinking changes
    // the count.
    if (count() != before)
        Q_EMIT countChanged();
}
