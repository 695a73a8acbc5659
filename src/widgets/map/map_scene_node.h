#pragma once

#include "widgets/map/map_polygon.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSGNode>
#include <vector>

class PaintedPolygonsNode;
class QQuickWindow;
class QSGGeometryNode;
class QSGImageNode;
class QSGRectangleNode;
class QSGTexture;
class QSGTransformNode;

// Where one tile goes on screen this frame: the part `source` of `image` (a null image shows
// the neutral grid instead).
struct TilePlacement {
    quint64 key = 0; // the place (columns past the world's edge count apart)
    QRectF rect;
    QImage image;
    QRectF source;
};

// Polygons as world pixels relative to an anchor point, ready to be drawn at one zoom.
struct PolygonShapes {
    struct Shape {
        std::vector<QPointF> points;
        QColor fill;
        QColor stroke;
        float strokeWidth = 1;
    };
    std::vector<Shape> shapes;
};

// The map's scene: background, tiles, then every polygon: in two geometry nodes (fills, outlines)
// on OpenGL, painted by one node on Qt Quick's software adaptation, which draws no geometry
// nodes. Lives on the render thread; the item hands it what a frame shows while the GUI thread
// waits.
class MapSceneNode : public QSGNode {
public:
    explicit MapSceneNode(QQuickWindow *window);
    ~MapSceneNode() override;

    void setBackground(const QRectF &rect, const QColor &colour);
    void setTiles(const QList<TilePlacement> &tiles);
    // New polygon geometry (after a zoom or new polygons).
    void setPolygons(const PolygonShapes &shapes);
    // Where the polygons' anchor is on screen.
    void movePolygons(QPointF anchorOnScreen);

private:
    QSGImageNode *newTileNode();
    void buildGeometry(const PolygonShapes &shapes);

    QQuickWindow *m_window;
    QSGRectangleNode *m_background;
    QSGNode *m_tileLayer;
    QSGTransformNode *m_polygonLayer;
    // Either the two geometry nodes or the painted node.
    QSGGeometryNode *m_fills = nullptr;
    QSGGeometryNode *m_outlines = nullptr;
    PaintedPolygonsNode *m_painted = nullptr;
    QSGTexture *m_gridTexture = nullptr;
    QColor m_gridColour;
    struct Tile {
        QSGImageNode *node = nullptr;
        qint64 imageKey = 0; // of the image shown, 0 for the grid
    };
    QHash<quint64, Tile> m_tiles;
};
