#pragma once

#include "widgets/map/map_scene_node.h"

#include <QSGRenderNode>

class QQuickWindow;

// The map's polygons painted with QPainter, for Qt Quick's software adaptation, which does not
// draw geometry nodes. Repaints only where its shapes lie.
class PaintedPolygonsNode : public QSGRenderNode {
public:
    explicit PaintedPolygonsNode(QQuickWindow *window) : m_window(window) {}

    void setShapes(const PolygonShapes &shapes);

    void render(const RenderState *state) override;
    [[nodiscard]] StateFlags changedStates() const override { return {}; }
    [[nodiscard]] RenderingFlags flags() const override { return BoundedRectRendering; }
    [[nodiscard]] QRectF rect() const override { return m_bounds; }

private:
    QQuickWindow *m_window;
    PolygonShapes m_shapes;
    QRectF m_bounds; // of every shape with its outline
};
