/*
 * Draws a map as three scene graph layers, back to front: a background rectangle, image tiles, and
 * polygons under a transform. setTiles matches the tile nodes to a new list by key and makes a
 * texture only when an image changes; tiles without an image share one grid texture made by
 * setBackground, which therefore has to come first. Polygons go to a painted node on the software
 * renderer and to two triangle nodes otherwise, and movePolygons shifts them without a rebuild.
 */
#include "widgets/map/map_scene_node.h"

#include "widgets/map/painted_polygons_node.h"
#include "widgets/map/tile_math.h"

#include <QMatrix4x4>
#include <QPainter>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGTransformNode>
#include <QSGVertexColorMaterial>
#include <cmath>

namespace {

// Starts with no vertices; buildGeometry allocates them later. The ownership flags make the node
// delete its geometry and material.
QSGGeometryNode *newColouredNode() {
    auto *node = new QSGGeometryNode;
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    auto *material = new QSGVertexColorMaterial;
    node->setMaterial(material);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

// The vertex colour material blends premultiplied colours, so half-transparent red (255, 0, 0,
// 128) is stored as (128, 0, 0, 128).
struct Premultiplied {
    uchar r, g, b, a;
    explicit Premultiplied(const QColor &colour) {
        const QRgb rgba = qPremultiply(colour.rgba());
        r = uchar(qRed(rgba));
        g = uchar(qGreen(rgba));
        b = uchar(qBlue(rgba));
        a = uchar(qAlpha(rgba));
    }
};

void put(QSGGeometry::ColoredPoint2D *&vertex, QPointF point, const Premultiplied &colour) {
    (vertex++)->set(float(point.x()), float(point.y()), colour.r, colour.g, colour.b, colour.a);
}

// A tile of background with its edges drawn, for tiles that are not there (yet).
QImage gridImage(const QColor &background) {
    QImage image(TileMath::tileSize, TileMath::tileSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setPen(background.darker(110));
    // Only the top and left edges are drawn, so that adjoining grid tiles share a line one pixel
    // wide instead of doubling it.
    painter.drawLine(0, 0, TileMath::tileSize - 1, 0);
    painter.drawLine(0, 0, 0, TileMath::tileSize - 1);
    return image;
}

} // namespace

MapSceneNode::MapSceneNode(QQuickWindow *window)
    : m_window(window), m_background(window->createRectangleNode()), m_tileLayer(new QSGNode),
      m_polygonLayer(new QSGTransformNode) {
    appendChildNode(m_background);
    appendChildNode(m_tileLayer);
    appendChildNode(m_polygonLayer);
    // The software renderer does not draw custom geometry nodes, so there the polygons are painted
    // instead.
    if (window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        m_painted = new PaintedPolygonsNode(window);
        m_polygonLayer->appendChildNode(m_painted);
    } else {
        m_fills = newColouredNode();
        m_outlines = newColouredNode();
        m_polygonLayer->appendChildNode(m_fills);
        m_polygonLayer->appendChildNode(m_outlines);
    }
}

MapSceneNode::~MapSceneNode() {
    // No tile node owns its texture: the grid's is shared, the others are deleted here.
    m_tileLayer->removeAllChildNodes();
    // An imageKey of 0 marks the shared grid texture, which must be deleted once, after the loop.
    for (const Tile &tile : std::as_const(m_tiles)) {
        if (tile.imageKey != 0)
            delete tile.node->texture();
        delete tile.node;
    }
    delete m_gridTexture;
}

void MapSceneNode::setBackground(const QRectF &rect, const QColor &colour) {
    m_background->setRect(rect);
    m_background->setColor(colour);
    if (colour != m_gridColour) {
        m_gridColour = colour;
        // Tiles showing the grid let go of the old texture before it is deleted, then take the new
        // one.
        for (const Tile &tile : std::as_const(m_tiles)) {
            if (tile.imageKey == 0)
                tile.node->setTexture(nullptr);
        }
        delete m_gridTexture;
        m_gridTexture = m_window->createTextureFromImage(gridImage(colour));
        for (const Tile &tile : std::as_const(m_tiles)) {
            if (tile.imageKey == 0)
                tile.node->setTexture(m_gridTexture);
        }
    }
}

QSGImageNode *MapSceneNode::newTileNode() {
    QSGImageNode *node = m_window->createImageNode();
    node->setFiltering(QSGTexture::Linear);
    node->setTexture(m_gridTexture);
    node->setOwnsTexture(false);
    m_tileLayer->appendChildNode(node);
    return node;
}

void MapSceneNode::setTiles(const QList<TilePlacement> &tiles) {
    QHash<quint64, Tile> kept;
    kept.reserve(tiles.size());
    for (const TilePlacement &placement : tiles) {
        // Taking the entry out leaves in m_tiles only the tiles absent from the new list, which
        // the last loop deletes. Keys must differ within a list, since a repeat would find its
        // entry already taken.
        Tile tile = m_tiles.take(placement.key);
        if (!tile.node)
            tile.node = newTileNode();
        // cacheKey changes with the image's content, so an equal key lets the texture stay and
        // only the rectangles are updated.
        const qint64 imageKey = placement.image.isNull() ? 0 : placement.image.cacheKey();
        if (imageKey != tile.imageKey) {
            if (tile.imageKey != 0)
                delete tile.node->texture();
            tile.node->setOwnsTexture(false);
            tile.node->setTexture(
                imageKey == 0 ? m_gridTexture : m_window->createTextureFromImage(placement.image));
            tile.imageKey = imageKey;
        }
        tile.node->setRect(placement.rect);
        tile.node->setSourceRect(imageKey == 0
                                     ? QRectF(0, 0, TileMath::tileSize, TileMath::tileSize)
                                     : placement.source);
        kept.insert(placement.key, tile);
    }
    for (const Tile &gone : std::as_const(m_tiles)) {
        m_tileLayer->removeChildNode(gone.node);
        if (gone.imageKey != 0)
            delete gone.node->texture();
        delete gone.node;
    }
    m_tiles = std::move(kept);
}

void MapSceneNode::setPolygons(const PolygonShapes &polygons) {
    if (m_painted)
        m_painted->setShapes(polygons);
    else
        buildGeometry(polygons);
}

void MapSceneNode::buildGeometry(const PolygonShapes &polygons) {
    // The vertices are counted first because allocate needs the exact size: a fan of n points has
    // n - 2 triangles, and an open line has n - 1 edges of two triangles each, so 5 points take 9
    // fill and 24 outline vertices. The outline closes only if the last point repeats the first.
    int fillVertices = 0;
    int outlineVertices = 0;
    for (const auto &shape : polygons.shapes) {
        const int n = int(shape.points.size());
        if (n >= 3)
            fillVertices += (n - 2) * 3;
        if (n >= 2)
            outlineVertices += (n - 1) * 6;
    }
    QSGGeometry *fills = m_fills->geometry();
    fills->allocate(fillVertices);
    auto *fill = fills->vertexDataAsColoredPoint2D();
    QSGGeometry *outlines = m_outlines->geometry();
    outlines->allocate(outlineVertices);
    auto *outline = outlines->vertexDataAsColoredPoint2D();
    for (const auto &shape : polygons.shapes) {
        const auto &p = shape.points;
        const Premultiplied fillColour(shape.fill);
        for (size_t i = 1; i + 1 < p.size(); ++i) {
            put(fill, p[0], fillColour);
            put(fill, p[i], fillColour);
            put(fill, p[i + 1], fillColour);
        }
        // Each edge as a band of the stroke's width.
        const Premultiplied strokeColour(shape.stroke);
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            const QPointF along = p[i + 1] - p[i];
            const double length = std::hypot(along.x(), along.y());
            // Half the stroke width at right angles to the edge: from (0, 0) to (10, 0) with width
            // 2 it is (0, 1). An edge of no length gets a zero offset, which avoids dividing by
            // zero and still fills its six counted vertices.
            const QPointF across =
                length > 0 ? QPointF(-along.y(), along.x()) * (shape.strokeWidth / 2 / length)
                           : QPointF();
            put(outline, p[i] + across, strokeColour);
            put(outline, p[i] - across, strokeColour);
            put(outline, p[i + 1] + across, strokeColour);
            put(outline, p[i + 1] + across, strokeColour);
            put(outline, p[i] - across, strokeColour);
            put(outline, p[i + 1] - across, strokeColour);
        }
    }
    m_fills->markDirty(QSGNode::DirtyGeometry);
    m_outlines->markDirty(QSGNode::DirtyGeometry);
}

// Polygon points are relative to the anchor, so moving it changes only this matrix and leaves the
// vertices alone.
void MapSceneNode::movePolygons(QPointF anchorOnScreen) {
    QMatrix4x4 matrix;
    matrix.translate(float(anchorOnScreen.x()), float(anchorOnScreen.y()));
    m_polygonLayer->setMatrix(matrix);
}
