#pragma once

#include "widgets/map/map_polygon.h"
#include "widgets/map/map_scene_node.h"
#include "widgets/map/tile_loader.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <utility>
#include <vector>

class MapMarker;
class MapMarkerLayer;

// A street map in the Web-Mercator projection: raster tiles (256 px, z/x/y), then polygons, then
// the MapMarker items of its marker layer on top. Drag and fling to pan; wheel, pinch,
// double-click, "+" and "-" to zoom; arrows to pan. A press and release without a drag is a tap.
// Where a tile is missing the background shows with a light grid. Until it is told where to look
// (centreOn, fitPoints) it shows only its background and asks for no tiles: a map that does not
// know its place yet would fetch the tiles of a place nobody wants.
class SlippyMap : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double latitude READ latitude NOTIFY viewChanged)
    Q_PROPERTY(double longitude READ longitude NOTIFY viewChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY viewChanged)
    Q_PROPERTY(QString tileUrlTemplate READ tileUrlTemplate WRITE setTileUrlTemplate NOTIFY
                   tileUrlTemplateChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                   backgroundColorChanged)
    Q_PROPERTY(QString attribution READ attribution CONSTANT)
    // A QList<MapPolygon> in a QVariant.
    Q_PROPERTY(QVariant polygons READ polygons WRITE setPolygons NOTIFY polygonsChanged)
    // Where MapMarker items go.
    Q_PROPERTY(QQuickItem *markerLayer READ markerLayer CONSTANT)
public:
    static constexpr double minimumZoom = 2;
    static constexpr double maximumZoom = 20;
    static constexpr int maximumTileZoom = 19;

    explicit SlippyMap(QQuickItem *parent = nullptr);

    [[nodiscard]] double latitude() const;
    [[nodiscard]] double longitude() const;
    [[nodiscard]] double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    [[nodiscard]] const QString &tileUrlTemplate() const { return m_tileUrlTemplate; }
    void setTileUrlTemplate(const QString &urlTemplate);
    [[nodiscard]] QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &colour);
    [[nodiscard]] QString attribution() const;
    [[nodiscard]] QVariant polygons() const { return QVariant::fromValue(m_polygons); }
    void setPolygons(const QVariant &polygons);
    [[nodiscard]] QQuickItem *markerLayer() const;

    Q_INVOKABLE void centreOn(double latitude, double longitude, double zoom);
    // Frames every point (a QList<GeoPoint> in a QVariant) with a margin around them.
    Q_INVOKABLE void fitPoints(const QVariant &points);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // Pans the least that puts the point inside `area` (item pixels), or centres on it when the
    // area is empty.
    Q_INVOKABLE void bringIntoView(double latitude, double longitude, const QRectF &area);
    // Where a point of the earth is in the item, in pixels.
    Q_INVOKABLE [[nodiscard]] QPointF toScreen(double latitude, double longitude) const;

    [[nodiscard]] TileLoader &tiles() { return m_tiles; }

Q_SIGNALS:
    void viewChanged();
    void tileUrlTemplateChanged();
    void backgroundColorChanged();
    void polygonsChanged();
    void tapped(double latitude, double longitude);
    // Tiles could not be brought from the server (reported once until tiles come again).
    void tileFailure(const QString &message);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Pixels of the world at the current zoom.
    [[nodiscard]] QPointF centreWorld() const;
    [[nodiscard]] QPointF screenToUnit(QPointF screen) const;
    void setCentreUnit(QPointF unit);
    void panByPixels(QPointF delta);
    // Zooms keeping the point under `anchor` (item pixels) where it is.
    void zoomAround(QPointF anchor, double zoom);
    void animateZoom(QPointF anchor, double zoom);
    void animate(int durationMs, QEasingCurve::Type easing, std::function<void(double)> step);
    void viewMoved();
    void addMarker(MapMarker *marker);
    // Moves the marker layer with the view, or lays every marker out afresh when it must.
    void placeMarkers();
    void positionMarker(MapMarker *marker) const;
    // How far the marker layer may move before the markers are laid out again.
    [[nodiscard]] double markerSlack() const;
    [[nodiscard]] std::pair<QImage, QRectF> imageFor(TileMath::TileId tile) const;

    void pointerPressed(QPointF position);
    void pointerMoved(QPointF position);
    void pointerReleased(QPointF position);

    QPointF m_centre{0.5, 0.5}; // in units of the world's width, 0..1
    bool m_placed = false;      // told where to look
    double m_zoom = 13;
    QString m_tileUrlTemplate;
    QColor m_background{0xE0, 0xE0, 0xE0};
    QList<MapPolygon> m_polygons;
    struct UnitShape {
        std::vector<QPointF> points; // 0..1
        QColor fill;
        QColor stroke;
        float strokeWidth;
    };
    std::vector<UnitShape> m_shapes;
    MapMarkerLayer *m_markerLayer;
    QList<QPointer<MapMarker>> m_markers;
    // The view the markers were last laid out for.
    QPointF m_markerCentre;
    double m_markerZoom = -1;
    QSizeF m_markerViewSize;
    TileLoader m_tiles;
    QList<TilePlacement> m_placements; // of the next frame

    // Render state: the polygons' geometry is rebuilt when the zoom or the polygons change.
    bool m_polygonsDirty = true;
    double m_builtZoom = -1;
    QPointF m_polygonAnchor; // unit coordinates the geometry is relative to

    // Pointer gestures.
    QVariantAnimation m_animation;
    std::function<void(double)> m_animationStep;
    QElapsedTimer m_clock;
    QPointF m_pressPosition;
    QPointF m_lastPosition;
    bool m_pressed = false;
    bool m_dragging = false;
    struct Sample {
        qint64 ms;
        QPointF position;
    };
    std::vector<Sample> m_samples;
    double m_pinchDistance = 0;
    double m_pinchZoom = 0;
    QPointF m_pinchCentre;
};
