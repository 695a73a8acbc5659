/*
 * Paints the editor's regions in list order, each as polygon, label and vertices, reading regions,
 * scales and selection from the editor at paint time. It keeps no copy of them: the editor's
 * changed signal schedules a repaint, and that signal also follows a load and a new canvas size.
 */
#include "screens/settings/region_painter.h"

#include "screens/settings/region_canvas.h"
#include "screens/settings/region_editor_screen.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// Draws the name on a rounded box centred on the given point, with 5 pixels of padding left and
// right and 3 above and below: text 40 wide gets a box 50 wide. Font, pen and brush stay changed
// on the painter, so the caller sets its own pen and brush before it draws on.
void paintLabel(QPainter &painter, const QString &name, QPointF centre, const QColor &color) {
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QSizeF text(metrics.horizontalAdvance(name), metrics.height());
    const QRectF box(centre.x() - (text.width() + 10) / 2, centre.y() - (text.height() + 6) / 2,
                     text.width() + 10, text.height() + 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(color, 200));
    painter.drawRoundedRect(box, 4, 4);
    // A soft black shadow under white text.
    painter.setPen(withAlpha(Qt::black, 90));
    // Four faint copies overlap to a darker core with a soft edge; they must come before the white
    // text, or they would cover it.
    for (const QPointF offset : {QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1), QPointF(0, 2)})
        painter.drawText(box.translated(offset), Qt::AlignCenter, name);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, name);
}

} // namespace

RegionPainter::RegionPainter(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void RegionPainter::setEditor(RegionEditorScreen *editor) {
    if (editor == m_editor)
        return;
    // Without this, changes of the previous editor would go on repainting this item.
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    m_editor = editor;
    if (m_editor)
        connect(m_editor, &RegionEditorScreen::changed, this, [this] { update(); });
    Q_EMIT editorChanged();
    update();
}

void RegionPainter::paint(QPainter *painter) {
    if (!m_editor)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QList<Region> &regions = m_editor->regions();
    const double sx = m_editor->scaleX();
    const double sy = m_editor->scaleY();
    for (int i = 0; i < regions.size(); ++i) {
        const Region &region = regions[i];
        // A skipped region still uses up its index, so the colours keep matching the editor's
        // chips.
        if (region.points.isEmpty())
            continue;
        const QColor color = regionColor(i);
        const bool isSelected = i == m_editor->selectedRegion();
        // The points are scaled here rather than through the painter, so line widths, vertex
        // circles and label text keep their size at every scale.
        QPolygonF drawn;
        for (const QPointF &point : region.points)
            drawn.append({point.x() * sx, point.y() * sy});

        QPen outline(withAlpha(color, isSelected ? 255 : 160), isSelected ? 2.0 : 1.5);
        outline.setCapStyle(Qt::RoundCap);
        outline.setJoinStyle(Qt::RoundJoin);
        painter->setPen(outline);
        painter->setBrush(withAlpha(color, isSelected ? 70 : 35));
        painter->drawPolygon(drawn);

        if (drawn.size() > 2)
            paintLabel(*painter, region.name, centroid(drawn), color);

        // Drawn after the fill and the label, so that the vertices stay visible on top of both.
        for (int p = 0; p < drawn.size(); ++p) {
            // The point index counts within the selected region only; the same index in other
            // regions is not highlighted.
            const bool isSelectedPoint = isSelected && p == m_editor->selectedPoint();
            const double radius = isSelectedPoint ? 10 : 7;
            painter->setPen(QPen(color, isSelectedPoint ? 2.5 : 1.8));
            painter->setBrush(withAlpha(Qt::white, 230));
            painter->drawEllipse(drawn[p], radius, radius);
            if (isSelectedPoint) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(color);
                painter->drawEllipse(drawn[p], 4.5, 4.5);
            }
        }
    }
}
