/*
 * Keeps the polygons in their own anchored coordinates and draws them through the window's
 * QPainter. setShapes copies the shapes and works out the rectangle that rect() reports to the
 * renderer; render later applies the node's matrix, so moving the layer needs no new shapes or
 * bounds.
 */
#include "widgets/map/painted_polygons_node.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

void PaintedPolygonsNode::setShapes(const PolygonShapes &shapes) {
    m_shapes = shapes;
    QRectF bounds;
    for (const auto &shape : m_shapes.shapes) {
        if (shape.points.empty())
            continue;
        // A default QSizeF is -1 by -1, so these rectangles are not null and the union does not
        // drop them as it would zero-sized ones.
        QRectF box(shape.points.front(), QSizeF());
        for (const QPointF &point : shape.points)
            box |= QRectF(point, QSizeF());
        const qreal margin = shape.strokeWidth / 2 + 1; // the outline and its rounding
        bounds |= box.adjusted(-margin, -margin, margin, margin);
    }
    m_bounds = bounds;
    markDirty(QSGNode::DirtyMaterial);
}

void PaintedPolygonsNode::render(const RenderState *state) {
    auto *painter = static_cast<QPainter *>(m_window->rendererInterface()->getResource(
        m_window, QSGRendererInterface::PainterResource));
    if (!painter)
        return;
    // The clip is in window coordinates, so it goes first.
    if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    // Not antialiased, as on OpenGL: antialiased, 200 wedges cost a drag 45 % of its frame rate.
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const auto &shape : m_shapes.shapes) {
        const auto count = int(shape.points.size());
        if (count >= 3) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(shape.fill);
            painter->drawPolygon(shape.points.data(), count);
        }
        // Drawn after the fill so the line stays on top. A polyline does not join its ends: the
        // outline closes where the last point repeats the first.
        if (count >= 2) {
            painter->setPen(QPen(shape.stroke, shape.strokeWidth));
            painter->setBrush(Qt::NoBrush);
            painter->drawPolyline(shape.points.data(), count);
        }
    }
}
