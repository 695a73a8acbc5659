/*
 * Serves the placed monitors as roles and keeps one selected mid beside them. Replacing the pins
 * resets the whole model, whereas moving the selection announces only the rows it touches, so
 * views need not rebuild their rows for it. Whether a row is selected is worked out on reading, by
 * comparing its mid with the stored one.
 */
#include "screens/map/map_pin_model.h"

#include <algorithm>

MapPinModel::MapPinModel(QObject *parent) : QAbstractListModel(parent) {}

int MapPinModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant MapPinModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const PlacedMonitor &pin = m_pins.at(index.row());
    switch (role) {
    case LatitudeRole:
        return pin.geo.lat;
    case LongitudeRole:
        return pin.geo.lng;
    case MidRole:
        return pin.monitor.mid();
    case TitleRole:
        return cameraTitle(pin.monitor);
    case SubtitleRole:
        return cameraSubtitle(pin);
    case ActiveRole:
        return isActive(pin.monitor);
    case SelectedRole:
        // A null mid means no selection. QString treats null and "" as equal, so without the first
        // test a monitor with an empty mid would look selected.
        return !m_selectedMid.isNull() && pin.monitor.mid() == m_selectedMid;
    default:
        return {};
    }
}

QHash<int, QByteArray> MapPinModel::roleNames() const {
    return {{LatitudeRole, "latitude"}, {LongitudeRole, "longitude"}, {MidRole, "mid"},
            {TitleRole, "title"},       {SubtitleRole, "subtitle"},   {ActiveRole, "active"},
            {SelectedRole, "selected"}};
}

void MapPinModel::setPins(const QList<PlacedMonitor> &pins, const QString &selectedMid) {
    const int before = count();
    beginResetModel();
    m_pins = pins;
    // Changed inside the reset, so views that read again afterwards see the new pins and selection
    // together.
    m_selectedMid = selectedMid;
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

bool MapPinModel::containsMid(const QString &mid) const {
    return std::any_of(m_pins.cbegin(), m_pins.cend(),
                       [&mid](const PlacedMonitor &pin) { return pin.monitor.mid() == mid; });
}

void MapPinModel::setSelectedMid(const QString &mid) {
    if (mid == m_selectedMid && mid.isNull() == m_selectedMid.isNull())
        return;
    const QString previous = m_selectedMid;
    // Stored before the signals, because listeners read the role again on them: going from "a" to
    // "b", row "a" must already give false and row "b" true.
    m_selectedMid = mid;
    selectionMoved(previous);
    selectionMoved(mid);
}

void MapPinModel::selectionMoved(const QString &mid) {
    if (mid.isNull())
        return;
    // Does not stop at the first match, since rows sharing a mid are all selected.
    for (int row = 0; row < count(); ++row) {
        if (m_pins[row].monitor.mid() == mid)
            Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
    }
}
