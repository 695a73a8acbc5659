#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class RegionEditorScreen;

// Draws the editor's regions over the snapshot: each polygon filled and outlined in its colour,
// its name at the centroid once it has three points, and its vertices; the selected region and
// vertex stand out. Redraws whenever the editor changes.
class RegionPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RegionEditorScreen *editor READ editor WRITE setEditor NOTIFY editorChanged)
public:
    explicit RegionPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] RegionEditorScreen *editor() const { return m_editor; }
    void setEditor(RegionEditorScreen *editor);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void editorChanged();

private:
    QPointer<RegionEditorScreen> m_editor;
};
