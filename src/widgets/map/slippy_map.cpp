/*
 * Keeps the view as a centre in world units and a zoom, and turns gestures, keys and calls into
 * changes of those two. After construction the centre changes through setCentreUnit, which wraps
 * it and calls viewMoved to place the markers and to request a polish and a repaint. updatePolish
 * then lists the frame's tile placements and tells the loader which tiles are wanted, and
 * updatePaintNode hands the placements and polygons to the scene. One animation serves flings and
 * stepped zooms, so starting one ends the other.
 */
#include "widgets/map/slippy_map.h"

#include "widgets/map/map_marker.h"
#include "widgets/map/map_marker_layer.h"
#include "widgets/map/map_tile_source.h"
#include "widgets/map/tile_math.h"

#include <QGuiApplication>
#include <QNativeGestureEvent>
#include <QQuickWindow>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace {

constexpr double flingDeceleration = 2500; // px/s²
constexpr double flingMinimumSpeed = 150;  // px/s
constexpr double flingMaximumSpeed = 4000; // px/s
// Only pointer samples this recent count towards the speed of a fling.
constexpr qint64 velocityWindowMs = 100;
constexpr double keyPanPixels = 100;
// Pixels kept free on each side by fitPoints.
constexpr double fitMargin = 48;
constexpr double fitMaximumZoom = 18;
// Measured as |dx| + |dy| between polygon points on screen.
constexpr double minimumSegmentPixels = 4;
constexpr int maxFallbackLevels = 3;

// World position as fractions of the world's width, independent of zoom: longitude 0 on the
// equator is (0.5, 0.5). Multiplying by the world size at a zoom gives pixels.
QPointF toUnit(double latitude, double longitude) {
    return TileMath::toWorld(latitude, longitude, 0) / TileMath::tileSize;
}

} // namespace

SlippyMap::SlippyMap(QQuickItem *parent)
    : QQuickItem(parent), m_markerLayer(new MapMarkerLayer(this)) {
    setFlag(ItemHasContents);
    setFlag(ItemIsFocusScope);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setActiveFocusOnTab(true);
    setClip(true);
    m_clock.start();
    m_centre = toUnit(0, 0);
    // A tile that arrives may also stand in for missing tiles below it, so the placements are
    // worked out again, not just repainted.
    connect(&m_tiles, &TileLoader::tileReady, this, [this] {
        polish();
        update();
    });
    connect(&m_tiles, &TileLoader::failed, this, &SlippyMap::tileFailure);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_animationStep)
            m_animationStep(value.toDouble());
    });
    setTileUrlTemplate(MapTileSource::urlTemplate());
    connect(m_markerLayer, &MapMarkerLayer::markerAdded, this, &SlippyMap::addMarker);
    connect(m_markerLayer, &MapMarkerLayer::markerRemoved, this, [this](MapMarker *marker) {
        // Drops the connections made in addMarker, so a marker that has left the layer is no
        // longer positioned by this map.
        marker->disconnect(this);
        m_markers.removeAll(marker);
    });
}

QQuickItem *SlippyMap::markerLayer() const {
    return m_markerLayer;
}

double SlippyMap::latitude() const {
    return TileMath::toLngLat(m_centre * TileMath::tileSize, 0).y();
}

double SlippyMap::longitude() const {
    return TileMath::toLngLat(m_centre * TileMath::tileSize, 0).x();
}

// Zooms about the middle of the item, which leaves the centre where it is. It does not count as
// being told where to look, so tiles still wait for centreOn or fitPoints.
void SlippyMap::setZoom(double zoom) {
    zoomAround(QPointF(width() / 2, height() / 2), zoom);
}

void SlippyMap::setTileUrlTemplate(const QString &urlTemplate) {
    if (urlTemplate == m_tileUrlTemplate)
        return;
    m_tileUrlTemplate = urlTemplate;
    m_tiles.setUrlTemplate(urlTemplate);
    Q_EMIT tileUrlTemplateChanged();
    polish();
    update();
}

void SlippyMap::setBackgroundColor(const QColor &colour) {
    if (colour == m_background)
        return;
    m_background = colour;
    Q_EMIT backgroundColorChanged();
    // The colour has no part in the tile placements, so a repaint without a polish is enough.
    update();
}

QString SlippyMap::attribution() const {
    return MapTileSource::attribution;
}

void SlippyMap::setPolygons(const QVariant &polygons) {
    // A variant that does not hold a QList<MapPolygon> yields an empty list, which removes the
    // polygons.
    m_polygons = polygons.value<QList<MapPolygon>>();
    m_shapes.clear();
    m_shapes.reserve(m_polygons.size());
    for (const MapPolygon &polygon : std::as_const(m_polygons)) {
        UnitShape shape{{}, polygon.fill, polygon.stroke, float(polygon.strokeWidth)};
        shape.points.reserve(polygon.points.size());
        for (const GeoPoint &point : polygon.points)
            shape.points.push_back(toUnit(point.latitude, point.longitude));
        // The points are projected once here; a later zoom only has to scale them. updatePaintNode
        // does that when it sees the dirty flag.
        m_shapes.push_back(std::move(shape));
    }
    m_polygonsDirty = true;
    Q_EMIT polygonsChanged();
    update();
}

QPointF SlippyMap::centreWorld() const {
    return m_centre * TileMath::worldSize(m_zoom);
}

QPointF SlippyMap::toScreen(double latitude, double longitude) const {
    return (toUnit(latitude, longitude) - m_centre) * TileMath::worldSize(m_zoom) +
           QPointF(width() / 2, height() / 2);
}

// Inverse of the mapping in toScreen. Near the world's edge the result can lie outside 0..1;
// setCentreUnit wraps it when it becomes a centre.
QPointF SlippyMap::screenToUnit(QPointF screen) const {
    return m_centre + (screen - QPointF(width() / 2, height() / 2)) / TileMath::worldSize(m_zoom);
}

void SlippyMap::setCentreUnit(QPointF unit) {
    // East and west the world repeats; north and south it ends.
    unit.setX(unit.x() - std::floor(unit.x()));
    // This limits the centre, not the edges of the view, so at the world's top or bottom half the
    // item can lie beyond the map.
    unit.setY(std::clamp(unit.y(), 0.0, 1.0));
    m_centre = unit;
    viewMoved();
}

void SlippyMap::centreOn(double latitude, double longitude, double zoom) {
    m_animation.stop();
    m_placed = true;
    // The zoom is set before the centre because setCentreUnit lays out markers and emits
    // viewChanged, and both must see the final zoom.
    m_zoom = std::clamp(zoom, minimumZoom, maximumZoom);
    setCentreUnit(toUnit(latitude, longitude));
}

void SlippyMap::fitPoints(const QVariant &points) {
    const auto list = points.value<QList<GeoPoint>>();
    if (list.isEmpty())
        return;
    // Start values outside 0..1 on the far side, so the first point replaces both corners.
    QPointF least(2, 2);
    QPointF most(-1, -1);
    for (const GeoPoint &point : list) {
        const QPointF unit = toUnit(point.latitude, point.longitude);
        least = {std::min(least.x(), unit.x()), std::min(least.y(), unit.y())};
        most = {std::max(most.x(), unit.x()), std::max(most.y(), unit.y())};
    }
    const QPointF span = most - least;
    // World units per pixel, taken from the axis that needs more room. The lower bound of 1 keeps
    // the divisor positive when the item is smaller than its two margins.
    const double across = std::max(span.x() / std::max(1.0, width() - 2 * fitMargin),
                                   span.y() / std::max(1.0, height() - 2 * fitMargin));
    // World width in pixels that makes the span fit: 256 · 2^zoom = 1 / across.
    const double zoom = across > 0 ? std::log2(1 / (across * TileMath::tileSize)) : fitMaximumZoom;
    m_animation.stop();
    m_placed = true;
    m_zoom = std::clamp(std::min(zoom, fitMaximumZoom), minimumZoom, maximumZoom);
    setCentreUnit((least + most) / 2);
}

void SlippyMap::bringIntoView(double latitude, double longitude, const QRectF &area) {
    if (area.isEmpty()) {
        centreOn(latitude, longitude, m_zoom);
        return;
    }
    const QPointF at = toScreen(latitude, longitude);
    // The nearest point of the area. With the target at x = 500 and the area ending at 400, the
    // view pans by 100 and the target lands on the edge.
    const QPointF inside(std::clamp(at.x(), area.left(), area.right()),
                         std::clamp(at.y(), area.top(), area.bottom()));
    if (inside != at) {
        m_animation.stop();
        panByPixels(at - inside);
    }
}

void SlippyMap::zoomIn() {
    // Rounding first makes the steps end on whole levels, where tiles show at their own size up to
    // the highest tile zoom: 13.4 goes to 14.
    animateZoom(QPointF(width() / 2, height() / 2), std::round(m_zoom) + 1);
}

void SlippyMap::zoomOut() {
    animateZoom(QPointF(width() / 2, height() / 2), std::round(m_zoom) - 1);
}

// Moves the centre by delta, so the map's content moves the opposite way on screen. Drags
// therefore pass the last position minus the new one.
void SlippyMap::panByPixels(QPointF delta) {
    setCentreUnit(m_centre + delta / TileMath::worldSize(m_zoom));
}

void SlippyMap::zoomAround(QPointF anchor, double zoom) {
    zoom = std::clamp(zoom, minimumZoom, maximumZoom);
    // Must be read before m_zoom changes, as it depends on the old scale. If the anchor is 200 px
    // right of the middle and the zoom grows by one level, that ground would move to 400 px, so
    // the centre shifts by 200 px at the new scale to hold it in place.
    const QPointF anchorUnit = screenToUnit(anchor);
    m_zoom = zoom;
    setCentreUnit(anchorUnit -
                  (anchor - QPointF(width() / 2, height() / 2)) / TileMath::worldSize(m_zoom));
}

void SlippyMap::animate(int durationMs, QEasingCurve::Type easing,
                        std::function<void(double)> step) {
    // Stopped before the step is replaced, so a running fling or zoom does not go on with the new
    // step function. The value runs from 0 to 1 and each step function scales it itself.
    m_animation.stop();
    m_animationStep = std::move(step);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(easing);
    m_animation.start();
}

void SlippyMap::animateZoom(QPointF anchor, double zoom) {
    const double from = m_zoom;
    // Clamped here as well as in zoomAround so the easing spans the distance that can really be
    // covered, instead of hitting the limit early and standing still.
    const double to = std::clamp(zoom, minimumZoom, maximumZoom);
    animate(250, QEasingCurve::OutCubic,
            [this, anchor, from, to](double t) { zoomAround(anchor, from + (to - from) * t); });
}

// Markers are placed before viewChanged goes out, so listeners find them in step with the view.
// The polish refreshes the tile placements and the update repaints.
void SlippyMap::viewMoved() {
    placeMarkers();
    Q_EMIT viewChanged();
    polish();
    update();
}

double SlippyMap::markerSlack() const {
    // An 800 by 600 view gives 200 pixels.
    return std::max(width(), height()) / 4;
}

void SlippyMap::placeMarkers() {
    // How far the ground has moved on screen since the last full layout. While zoom and size are
    // unchanged and this stays within the slack, moving the one layer item replaces moving the
    // markers one by one.
    const QPointF shift = (m_markerCentre - m_centre) * TileMath::worldSize(m_zoom);
    const double slack = markerSlack();
    if (m_zoom == m_markerZoom && size() == m_markerViewSize && std::abs(shift.x()) <= slack &&
        std::abs(shift.y()) <= slack) {
        m_markerLayer->setPosition(shift);
        return;
    }
    // The remembered view and the layer's position are reset before the loop because
    // positionMarker reads the view size and the layer position.
    m_markerCentre = m_centre;
    m_markerZoom = m_zoom;
    m_markerViewSize = size();
    m_markerLayer->setPosition({0, 0});
    for (const QPointer<MapMarker> &marker : std::as_const(m_markers)) {
        if (marker)
            positionMarker(marker);
    }
}

void SlippyMap::positionMarker(MapMarker *marker) const {
    // In the layer's coordinates, not the item's: the layer may be shifted when a marker is added
    // or changes, and its offset is taken off here so that it is not applied twice.
    const QPointF at =
        toScreen(marker->latitude(), marker->longitude()) - m_markerLayer->position();
    marker->setPosition(at - QPointF(marker->width() / 2, marker->height() / 2));
    // Markers well outside the view cost drawing and nothing else; those the layer can bring
    // into view before the next layout stay.
    const double margin = std::max(marker->width(), marker->height()) + markerSlack();
    marker->setVisible(QRectF(QPointF(), m_markerViewSize)
                           .adjusted(-margin, -margin, margin, margin)
                           .contains(at));
}

void SlippyMap::addMarker(MapMarker *marker) {
    m_markers.append(marker);
    // Size changes matter as well as the coordinate, because the marker is centred on its point.
    // The captured pointer is used only by the marker's own signals.
    const auto place = [this, marker] { positionMarker(marker); };
    connect(marker, &MapMarker::coordinateChanged, this, place);
    connect(marker, &QQuickItem::widthChanged, this, place);
    connect(marker, &QQuickItem::heightChanged, this, place);
    positionMarker(marker);
}

void SlippyMap::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move without a resize changes nothing inside the item, so it causes no new layout.
    if (newGeometry.size() != oldGeometry.size())
        viewMoved();
}

// A tile's picture, or while it has none, the part of the nearest loaded tile above it that
// covers the same ground (so zooming in shows the old tiles enlarged, not the grid).
std::pair<QImage, QRectF> SlippyMap::imageFor(TileMath::TileId tile) const {
    // Each step up halves the tile's coordinates, and the second condition stops at zoom 0, above
    // which there is no tile.
    for (int up = 0; up <= maxFallbackLevels && up <= tile.z; ++up) {
        const QImage image = m_tiles.image({tile.z - up, tile.x >> up, tile.y >> up});
        if (image.isNull())
            continue;
        // For x = 5 two levels up, the ancestor is column 1, a quarter tile is 64 px wide and 5 &
        // 3 = 1, so the source starts at 64.
        const double part = double(TileMath::tileSize) / (1 << up);
        const int mask = (1 << up) - 1;
        return {image, QRectF((tile.x & mask) * part, (tile.y & mask) * part, part, part)};
    }
    // A null image, for which the scene shows the grid.
    return {};
}

// The tiles to show this frame: the integer zoom nearest the view's, scaled to it.
void SlippyMap::updatePolish() {
    m_placements.clear();
    if (!m_placed) {
        // An empty list also withdraws whatever was wanted before.
        m_tiles.want({});
        return;
    }
    // Past the highest tile zoom the same tiles are enlarged: at view zoom 20, zoom 19 tiles are
    // drawn 512 px wide.
    const int tileZoom = std::clamp(int(std::lround(m_zoom)), 0, maximumTileZoom);
    const TileMath::TileRange range =
        TileMath::visibleTiles(centreWorld(), m_zoom, size(), tileZoom);
    const double tilePixels = TileMath::tileSize * std::exp2(m_zoom - tileZoom);
    const QPointF origin = centreWorld() - QPointF(width() / 2, height() / 2);
    const QPointF middle((range.firstX + range.lastX) / 2.0, (range.firstY + range.lastY) / 2.0);

    QList<TileMath::TileId> wanted;
    wanted.reserve(range.count());
    for (int y = range.firstY; y <= range.lastY; ++y) {
        for (int x = range.firstX; x <= range.lastX; ++x) {
            // The column is wrapped to name the tile to load, while the rectangle and key below
            // use the unwrapped x. Where the world repeats in a wide view, one tile then has
            // several placements but is wanted once.
            const TileMath::TileId tile{tileZoom, TileMath::wrapColumn(x, tileZoom), y};
            if (!wanted.contains(tile))
                wanted.append(tile);
            // Edges on whole pixels, so neighbours meet without a seam.
            const double left = std::round(x * tilePixels - origin.x());
            const double top = std::round(y * tilePixels - origin.y());
            const double right = std::round((x + 1) * tilePixels - origin.x());
            const double bottom = std::round((y + 1) * tilePixels - origin.y());
            const auto [image, source] = imageFor(tile);
            m_placements.append({tileKey({tileZoom, x, y}),
                                 QRectF(left, top, right - left, bottom - top), image, source});
        }
    }
    // The middle of the view first.
    std::stable_sort(wanted.begin(), wanted.end(), [middle](const auto &a, const auto &b) {
        return std::hypot(a.x - middle.x(), a.y - middle.y()) <
               std::hypot(b.x - middle.x(), b.y - middle.y());
    });
    m_tiles.want(wanted);
}

QSGNode *SlippyMap::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    auto *scene = static_cast<MapSceneNode *>(old);
    if (!scene)
        scene = new MapSceneNode(window());
    scene->setBackground(boundingRect(), m_background);
    scene->setTiles(m_placements);
    // A pan alone skips this block and just moves the finished geometry by way of movePolygons.
    if (m_polygonsDirty || m_builtZoom != m_zoom) {
        // Points are taken relative to the current centre to keep the numbers small near the view;
        // at zoom 20 the world is over 268 million pixels wide.
        m_polygonAnchor = m_centre;
        const double world = TileMath::worldSize(m_zoom);
        PolygonShapes shapes;
        shapes.shapes.reserve(m_shapes.size());
        for (const UnitShape &unit : m_shapes) {
            PolygonShapes::Shape shape{{}, unit.fill, unit.stroke, unit.strokeWidth};
            shape.points.reserve(unit.points.size());
            // Points closer than a few pixels to the last one kept add triangles but no shape.
            for (size_t i = 0; i < unit.points.size(); ++i) {
                const QPointF point = (unit.points[i] - m_polygonAnchor) * world;
                // The last point is kept whatever its distance, so a ring that ends on its first
                // point stays closed. Distance is measured from the last point kept, not the
                // previous one, so a run of 3 px steps along one axis keeps every second point.
                const bool last = i + 1 == unit.points.size();
                if (!shape.points.empty() && !last &&
                    (point - shape.points.back()).manhattanLength() < minimumSegmentPixels)
                    continue;
                shape.points.push_back(point);
            }
            shapes.shapes.push_back(std::move(shape));
        }
        scene->setPolygons(shapes);
        m_polygonsDirty = false;
        m_builtZoom = m_zoom;
    }
    // Offset of the anchor from the present centre, in pixels, added to the middle of the item.
    // Right after a rebuild it is just the middle.
    scene->movePolygons((m_polygonAnchor - m_centre) * TileMath::worldSize(m_zoom) +
                        QPointF(width() / 2, height() / 2));
    return scene;
}

void SlippyMap::pointerPressed(QPointF position) {
    // Pressing catches a map that is still gliding or zooming.
    m_animation.stop();
    m_pressed = true;
    m_dragging = false;
    m_pressPosition = m_lastPosition = position;
    m_samples.clear();
    m_samples.push_back({m_clock.elapsed(), position});
}

void SlippyMap::pointerMoved(QPointF position) {
    if (!m_pressed)
        return;
    // Until the threshold is passed the gesture may still be a tap. m_lastPosition stays at the
    // press meanwhile, so the first pan covers the whole distance and the ground does not lag
    // behind the pointer.
    if (!m_dragging && (position - m_pressPosition).manhattanLength() <
                           QGuiApplication::styleHints()->startDragDistance())
        return;
    m_dragging = true;
    panByPixels(m_lastPosition - position);
    m_lastPosition = position;
    const qint64 now = m_clock.elapsed();
    m_samples.push_back({now, position});
    // The sample just added has age 0 and survives, so the list is not empty afterwards.
    std::erase_if(m_samples, [now](const Sample &s) { return now - s.ms > velocityWindowMs; });
}

void SlippyMap::pointerReleased(QPointF position) {
    if (!m_pressed)
        return;
    m_pressed = false;
    if (!m_dragging) {
        const QPointF lngLat = TileMath::toLngLat(screenToUnit(position) * TileMath::tileSize, 0);
        Q_EMIT tapped(lngLat.y(), lngLat.x());
        return;
    }
    m_dragging = false;
    const qint64 now = m_clock.elapsed();
    // Trimmed again at release time: if the pointer rested longer than the window, no samples
    // remain and there is no fling.
    std::erase_if(m_samples, [now](const Sample &s) { return now - s.ms > velocityWindowMs; });
    if (m_samples.size() < 2)
        return;
    const double seconds = double(m_samples.back().ms - m_samples.front().ms) / 1000;
    // Samples within the same millisecond give no usable speed and would divide by zero.
    if (seconds <= 0)
        return;
    QPointF velocity = (m_samples.back().position - m_samples.front().position) / seconds;
    const double speed = std::hypot(velocity.x(), velocity.y());
    if (speed < flingMinimumSpeed)
        return;
    if (speed > flingMaximumSpeed)
        velocity *= flingMaximumSpeed / speed;
    const double capped = std::min(speed, flingMaximumSpeed);
    // Constant deceleration: an ease-out-quad curve over v / a seconds covers v² / 2a pixels.
    const double durationS = capped / flingDeceleration;
    const QPointF travel = velocity * (durationS / 2);
    const QPointF start = m_centre;
    const double world = TileMath::worldSize(m_zoom);
    // Steps are computed from the fixed start, so rounding does not add up over the animation. The
    // travel is subtracted because the centre moves against the pointer.
    animate(int(durationS * 1000), QEasingCurve::OutQuad,
            [this, start, travel, world](double t) { setCentreUnit(start - travel * t / world); });
}

void SlippyMap::mousePressEvent(QMouseEvent *event) {
    // Takes the focus so the arrow and zoom keys work after a click.
    forceActiveFocus(Qt::MouseFocusReason);
    pointerPressed(event->position());
    event->accept();
}

void SlippyMap::mouseMoveEvent(QMouseEvent *event) {
    pointerMoved(event->position());
}

void SlippyMap::mouseReleaseEvent(QMouseEvent *event) {
    pointerReleased(event->position());
}

// Losing the grab ends the gesture without a tap or fling; later moves are ignored until the next
// press.
void SlippyMap::mouseUngrabEvent() {
    m_pressed = false;
    m_dragging = false;
}

void SlippyMap::mouseDoubleClickEvent(QMouseEvent *event) {
    // Anchored at the pointer rather than the middle, so the clicked place stays put.
    animateZoom(event->position(), std::round(m_zoom) + 1);
    event->accept();
}

void SlippyMap::wheelEvent(QWheelEvent *event) {
    m_animation.stop();
    // Half a zoom level per notch; touchpads send fractions of one.
    zoomAround(event->position(), m_zoom + event->angleDelta().y() / 120.0 / 2);
    event->accept();
}

void SlippyMap::touchEvent(QTouchEvent *event) {
    const QList<QEventPoint> &points = event->points();
    if (points.size() >= 2) {
        const QPointF a = points[0].position();
        const QPointF b = points[1].position();
        // At least 1, so the ratio below stays finite and 0 can mean that no pinch is under way.
        const double distance = std::max(1.0, std::hypot(a.x() - b.x(), a.y() - b.y()));
        const QPointF centre = (a + b) / 2;
        // A newly pressed finger restarts the pinch from the current zoom, so the jump in distance
        // does not show as a jump in zoom.
        const bool starting = m_pinchDistance == 0 || points[0].state() == QEventPoint::Pressed ||
                              points[1].state() == QEventPoint::Pressed;
        if (starting) {
            m_animation.stop();
            // Cancels the one-finger press, so lifting the fingers gives neither tap nor fling,
            // and a finger left behind does not pan until it is pressed anew.
            m_pressed = false;
            m_pinchDistance = distance;
            m_pinchZoom = m_zoom;
            m_pinchCentre = centre;
        } else {
            // The pan brings the ground under the old midpoint to the new one, and the zoom then
            // holds it there. The level is reckoned from the start of the pinch: fingers going
            // from 100 to 200 px apart add one level.
            panByPixels(m_pinchCentre - centre);
            m_pinchCentre = centre;
            zoomAround(centre, m_pinchZoom + std::log2(distance / m_pinchDistance));
        }
    } else if (points.size() == 1) {
        m_pinchDistance = 0;
        const QEventPoint &point = points.constFirst();
        switch (point.state()) {
        case QEventPoint::Pressed:
            pointerPressed(point.position());
            break;
        case QEventPoint::Released:
            pointerReleased(point.position());
            break;
        default:
            pointerMoved(point.position());
        }
    }
    // Runs after the release was handled above, and also clears the state when the system cancels
    // the touch.
    if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
        m_pinchDistance = 0;
        m_pressed = false;
    }
    event->accept();
}

void SlippyMap::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Left:
        panByPixels({-keyPanPixels, 0});
        break;
    case Qt::Key_Right:
        panByPixels({keyPanPixels, 0});
        break;
    case Qt::Key_Up:
        panByPixels({0, -keyPanPixels});
        break;
    case Qt::Key_Down:
        panByPixels({0, keyPanPixels});
        break;
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so this works without Shift.
    case Qt::Key_Equal:
        zoomIn();
        break;
    case Qt::Key_Minus:
        zoomOut();
        break;
    default:
        // Left unaccepted so that parent items can handle the key.
        event->ignore();
        return;
    }
    event->accept();
}

bool SlippyMap::event(QEvent *event) {
    // Touchpad pinches on the platforms that report them as gestures.
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The value is the change since the last gesture event, so it is added to the current
            // zoom, unlike the touch pinch, which measures from its start.
            zoomAround(gesture->position(), m_zoom + gesture->value());
            return true;
        }
    }
    return QQuickItem::event(event);
}
