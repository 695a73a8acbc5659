#include "screens/map/monitor_map_tab.h"

#include "app/app_scope.h"
#include "services/korvane_api.h"
#include "services/session.h"

#include <algorithm>

namespace {

// Wedges: red, filled at 15 % and outlined at 60 %.
MapPolygon wedgeOf(const GeoInfo &geo) {
    QColor fill(0xF4, 0x43, 0x36);
    fill.setAlphaF(0.15f);
    QColor stroke(0xF4, 0x43, 0x36);
    stroke.setAlphaF(0.6f);
    return {fovPolygon(geo.lat, geo.lng, geo.direction, geo.fov, geo.distance), fill, stroke, 1.5};
}

} // namespace

MonitorMapTab::MonitorMapTab(QObject *parent) : QObject(parent) {}

QVariant MonitorMapTab::selectedVariant() const {
    return m_selected ? QVariant::fromValue(*m_selected) : QVariant();
}

QString MonitorMapTab::selectedGeolocation() const {
    return m_selected ? geolocationOf(*m_selected) : QString();
}

void MonitorMapTab::load() {
    KorvaneApi &api = AppScope::instance().session()->api();
    m_load.run(api.getMonitors(), [this](const QList<Monitor> &monitors) { show(monitors); });
}

void MonitorMapTab::show(const QList<Monitor> &monitors) {
    const MonitorPlacement placement = placeMonitors(monitors);
    QList<MapPolygon> wedges;
    QList<GeoPoint> located;
    QList<GeoPoint> everywhere;
    for (const PlacedMonitor &placed : placement.placed) {
        wedges.append(wedgeOf(placed.geo));
        // The framing uses the whole wedge, not just the apex, so what a camera sees fits in the
        // view as well as its pin.
        everywhere.append(wedges.constLast().points);
        if (placed.located)
            located.append(wedges.constLast().points);
    }
    // The selection stays while its monitor is still on the map, with the record it was made with.
    const bool keepSelection =
        m_selected && std::any_of(placement.placed.cbegin(), placement.placed.cend(),
                                  [this](const PlacedMonitor &placed) {
                                      return placed.monitor.mid() == m_selected->mid();
                                  });
    // The pins learn the surviving selection in the same reset, so no row is briefly shown with a
    // selection that is about to go.
    m_pins.setPins(placement.placed, keepSelection ? m_selected->mid() : QString());
    m_wedges = QVariant::fromValue(wedges);
    // With two located monitors and one without a geolocation, only the two wedges are framed; the
    // third would pull the view towards the default position.
    m_fitPoints = QVariant::fromValue(located.isEmpty() ? everywhere : located);
    Q_EMIT placementChanged();
    // The pin model already has a null selection by now; this call clears the record and the
    // snapshot URL and tells QML.
    if (!keepSelection && m_selected)
        select(std::nullopt);
    // Only the first load moves the map. Later ones leave the view where the user has put it.
    if (!m_centred) {
        m_centred = true;
        const GeoPoint centre = placement.centre.value_or(
            GeoPoint{GeoInfo::defaultLatitude, GeoInfo::defaultLongitude});
        Q_EMIT centreRequested(centre.latitude, centre.longitude, initialZoom);
    }
}

void MonitorMapTab::tapPin(int row) {
    // The row comes from QML, and at() requires one in range.
    if (row < 0 || row >= m_pins.count())
        return;
    const Monitor &monitor = m_pins.at(row).monitor;
    if (m_selected && m_selected->mid() == monitor.mid())
        select(std::nullopt);
    else
        select(monitor);
}

void MonitorMapTab::showCamera(const QString &mid) {
    for (int row = 0; row < m_pins.count(); ++row) {
        const PlacedMonitor &pin = m_pins.at(row);
        if (pin.monitor.mid() != mid)
            continue;
        if (!m_selected || m_selected->mid() != mid)
            select(pin.monitor);
        Q_EMIT cameraShown(pin.geo.lat, pin.geo.lng);
        return;
    }
}

void MonitorMapTab::clearSelection() {
    select(std::nullopt);
}

void MonitorMapTab::select(std::optional<Monitor> monitor) {
    m_selected = std::move(monitor);
    // Worked out once per selection and stored, so reading the property does not go back to the
    // session.
    m_selectedSnapshotUrl =
        m_selected ? AppScope::instance().session()->api().snapshotUrl(*m_selected) : QString();
    m_pins.setSelectedMid(m_selected ? m_selected->mid() : QString());
    // Sent last, when the record, the URL and the pins agree.
    Q_EMIT selectionChanged();
}

void MonitorMapTab::reportTileFailure(const QString &message) {
    AppScope::instance().logger()->warn(
        QStringLiteral("Map tiles could not be loaded: %1").arg(message));
}
