/*
 * Filters and sorts the rows of a MapPinModel through Qt's proxy model, so a row number here is a
 * place in the list and not the pin's place in the model. The filter and the comparison receive
 * source rows and read the pins directly, while the selection and the mid are read through the
 * proxy's own roles.
 */
#include "screens/map/camera_list.h"

#include "screens/live/monitor_search.h"
#include "screens/map/map_pin_model.h"

CameraList::CameraList(MapPinModel *pins, QObject *parent)
    : QSortFilterProxyModel(parent), m_pins(pins),
      m_collator(QLocale(QLocale::English, QLocale::UnitedStates)) {
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The collator and m_pins must be ready by now, since filtering and sorting call the overrides
    // below.
    setSourceModel(pins);
    setDynamicSortFilter(true);
    // Without a sort column the proxy would keep the order of the pins.
    sort(0);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &CameraList::countChanged);
    // New pins can leave the count at 0 and still change which empty text applies, so a reset is
    // announced too.
    connect(this, &QAbstractItemModel::modelReset, this, &CameraList::countChanged);
}

void CameraList::setQuery(const QString &query) {
    if (query == m_query)
        return;
    m_query = query;
    invalidateFilter();
    Q_EMIT queryChanged();
}

QString CameraList::emptyText() const {
    if (count() > 0)
        return {};
    return m_pins->count() == 0 ? QStringLiteral("No cameras on the map.")
                                : QStringLiteral("No camera matches the search.");
}

int CameraList::selectedRow() const {
    // The filter may hide the selected camera, which also gives -1.
    for (int row = 0; row < count(); ++row) {
        if (data(index(row, 0), MapPinModel::SelectedRole).toBool())
            return row;
    }
    return -1;
}

QString CameraList::midAt(int row) const {
    if (row < 0 || row >= count())
        return {};
    return data(index(row, 0), MapPinModel::MidRole).toString();
}

bool CameraList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
    return !applySearch({m_pins->at(sourceRow).monitor}, m_query).isEmpty();
}

bool CameraList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
    const Monitor &a = m_pins->at(left.row()).monitor;
    const Monitor &b = m_pins->at(right.row()).monitor;
    const int byTitle = m_collator.compare(cameraTitle(a), cameraTitle(b));
    // Titles that differ only in case tie; their mids then compare as text, "10" before "9".
    return byTitle != 0 ? byTitle < 0 : a.mid() < b.mid();
}
