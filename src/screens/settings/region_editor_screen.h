#pragma once

#include "records/monitor.h"
#include "records/region.h"
#include "support/load_state.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QSize>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The motion regions of one monitor over its snapshot: load them from the monitor's details,
// edit vertices by pointer and keyboard, edit each region's thresholds, undo and redo every edit,
// save them back into "cords". Positions given to the gestures are on the canvas, whose size the
// view reports.
class RegionEditorScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant monitor READ monitor WRITE setMonitor NOTIFY monitorChanged)
    Q_PROPERTY(QString title READ title NOTIFY monitorChanged)
    Q_PROPERTY(QString snapshotUrl READ snapshotUrl NOTIFY monitorChanged)
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    Q_PROPERTY(int detectorWidth READ detectorWidth NOTIFY loaded)
    Q_PROPERTY(int detectorHeight READ detectorHeight NOTIFY loaded)
    // Why the frame is 640 by 480 although the monitor says otherwise; "" normally.
    Q_PROPERTY(QString frameNote READ frameNote NOTIFY loaded)
    // One map per region in order: name, color.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(int selectedRegion READ selectedRegion NOTIFY changed)
    Q_PROPERTY(int selectedPoint READ selectedPoint NOTIFY changed)
    Q_PROPERTY(QString regionName READ regionName NOTIFY changed)
    Q_PROPERTY(QColor regionColor READ selectedColor NOTIFY changed)
    Q_PROPERTY(int sensitivity READ sensitivity NOTIFY changed)
    Q_PROPERTY(QString maxSensitivity READ maxSensitivity NOTIFY changed)
    Q_PROPERTY(int threshold READ threshold NOTIFY changed)
    Q_PROPERTY(int colorThreshold READ colorThreshold NOTIFY changed)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY changed)
    // "{n} point(s)", then the selected vertex's rounded coordinates.
    Q_PROPERTY(QString verticesText READ verticesText NOTIFY changed)
    Q_PROPERTY(bool dirty READ dirty NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
public:
    explicit RegionEditorScreen(QObject *parent = nullptr);

    [[nodiscard]] QVariant monitor() const { return QVariant::fromValue(m_monitor); }
    void setMonitor(const QVariant &monitor);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString snapshotUrl() const;
    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] int detectorWidth() const { return m_frame.width(); }
    [[nodiscard]] int detectorHeight() const { return m_frame.height(); }
    [[nodiscard]] const QString &frameNote() const { return m_frameNote; }
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] const QList<Region> &regions() const { return m_regions; }
    [[nodiscard]] int selectedRegion() const { return m_selectedRegion; }
    [[nodiscard]] int selectedPoint() const { return m_selectedPoint; }
    [[nodiscard]] QString regionName() const;
    [[nodiscard]] QColor selectedColor() const;
    [[nodiscard]] int sensitivity() const;
    [[nodiscard]] QString maxSensitivity() const;
    [[nodiscard]] int threshold() const;
    [[nodiscard]] int colorThreshold() const;
    [[nodiscard]] int pointCount() const;
    [[nodiscard]] QString verticesText() const;
    [[nodiscard]] bool dirty() const { return m_regions != m_savedRegions; }
    [[nodiscard]] bool canUndo() const { return !m_undo.isEmpty(); }
    [[nodiscard]] bool canRedo() const { return !m_redo.isEmpty(); }
    [[nodiscard]] bool saving() const { return m_saving; }
    // Canvas pixels per detector pixel.
    [[nodiscard]] double scaleX() const { return m_canvas.width() / m_frame.width(); }
    [[nodiscard]] double scaleY() const { return m_canvas.height() / m_frame.height(); }

    // Starts from these regions as if loaded (a frame of the given size); for tests.
    void setRegions(QList<Region> regions, QSize frame);
    // The record a save sends.
    [[nodiscard]] Json buildData() const;

public Q_SLOTS:
    void load();
    // The size of the canvas box in logical pixels; gestures and drawing scale by it.
    void setCanvasSize(qreal width, qreal height);
    void selectRegion(int index);
    void addRegion();
    void deleteSelectedRegion();
    void deleteSelectedPoint();
    void clearPoints();
    void tap(qreal x, qreal y);
    void dragStart(qreal x, qreal y);
    void dragUpdate(qreal x, qreal y);
    void dragEnd();
    // True when a vertex was removed.
    bool longPress(qreal x, qreal y);
    // Moves the selected vertex by whole detector pixels, within the frame.
    void nudge(int dx, int dy);
    void setRegionName(const QString &name);
    void setSensitivity(int value);
    void setMaxSensitivity(const QString &text);
    void setThreshold(int value);
    void setColorThreshold(int value);
    void undo();
    void redo();
    void save();

Q_SIGNALS:
    void monitorChanged();
    void loaded();
    void changed();
    void savingChanged();
    void notice(const QString &text, bool error);

private:
    struct Snapshot {
        QList<Region> regions;
        int selectedRegion = -1;
        int selectedPoint = -1;
    };
    [[nodiscard]] Snapshot snapshot() const;
    void restore(const Snapshot &state);
    // Records the state before an edit for undo. Edits that share a non-empty key in a row (the
    // keystrokes of one name) count as one.
    void beginEdit(const QString &key = {});
    void edited();
    [[nodiscard]] Region *selected();
    [[nodiscard]] const Region *selected() const;
    void setSelectedInt(int Region::*member, const char *key, int value);
    QCoro::Task<> runSave(Json data);

    Monitor m_monitor; // as the opener gave it
    Monitor m_loaded;
    bool m_isLoaded = false;
    LoadState m_load;
    QSize m_frame{640, 480};
    QString m_frameNote;
    QList<Region> m_regions;
    QList<Region> m_savedRegions;
    int m_selectedRegion = -1;
    int m_selectedPoint = -1;
    int m_dragRegion = -1;
    int m_dragPoint = -1;
    QSizeF m_canvas{640, 480};
    QList<Snapshot> m_undo;
    QList<Snapshot> m_redo;
    QString m_lastEditKey;
    bool m_saving = false;
};
