#pragma once

#include "records/monitor.h"
#include "screens/map/camera_list.h"
#include "screens/map/map_pin_model.h"
#include "support/load_state.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The "Map" destination: loads the account's monitors and places them on the map as pins with
// the wedge of what each camera sees. Tapping a pin selects its monitor for the panel below the
// map; tapping it again, the map or the panel's close button lets it go. The same cameras are
// listed beside the map, where choosing one selects it and shows it on the map.
class MonitorMapTab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    Q_PROPERTY(MapPinModel *pins READ pins CONSTANT)
    Q_PROPERTY(CameraList *cameras READ cameras CONSTANT)
    // QList<MapPolygon> and QList<GeoPoint> for the map, in QVariants.
    Q_PROPERTY(QVariant wedges READ wedges NOTIFY placementChanged)
    Q_PROPERTY(QVariant fitPoints READ fitPoints NOTIFY placementChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QVariant selected READ selectedVariant NOTIFY selectionChanged)
    Q_PROPERTY(bool selectedActive READ selectedActive NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedGeolocation READ selectedGeolocation NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedSnapshotUrl READ selectedSnapshotUrl NOTIFY selectionChanged)
public:
    static constexpr double initialZoom = 13;

    explicit MonitorMapTab(QObject *parent = nullptr);

    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] MapPinModel *pins() { return &m_pins; }
    [[nodiscard]] CameraList *cameras() { return &m_cameras; }
    [[nodiscard]] QVariant wedges() const { return m_wedges; }
    // What "Fit all" frames: the wedges of the located monitors, or of every pin when none is.
    [[nodiscard]] QVariant fitPoints() const { return m_fitPoints; }
    [[nodiscard]] bool hasSelection() const { return m_selected.has_value(); }
    [[nodiscard]] QVariant selectedVariant() const;
    [[nodiscard]] std::optional<Monitor> selected() const { return m_selected; }
    [[nodiscard]] bool selectedActive() const { return m_selected && isActive(*m_selected); }
    [[nodiscard]] QString selectedGeolocation() const;
    [[nodiscard]] QString selectedSnapshotUrl() const { return m_selectedSnapshotUrl; }

public Q_SLOTS:
    void load();
    // A tap on the pin of that row: selects its monitor, or lets it go when it is the selected one.
    void tapPin(int row);
    // A choice in the list: selects the camera with that mid and asks the map to show it.
    void showCamera(const QString &mid);
    void clearSelection();
    // Tiles that cannot be loaded go to the app's log, once until they load again.
    void reportTileFailure(const QString &message);

Q_SIGNALS:
    void placementChanged();
    void selectionChanged();
    // After the first load: where the map starts.
    void centreRequested(double latitude, double longitude, double zoom);
    // A camera chosen in the list: the map centres on it.
    void cameraShown(double latitude, double longitude);

private:
    void show(const QList<Monitor> &monitors);
    void select(std::optional<Monitor> monitor);

    LoadState m_load;
    MapPinModel m_pins;
    CameraList m_cameras{&m_pins};
    QVariant m_wedges;
    QVariant m_fitPoints;
    std::optional<Monitor> m_selected;
    QString m_selectedSnapshotUrl;
    bool m_centred = false;
};
