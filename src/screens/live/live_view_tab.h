#pragma once

#include "screens/live/live_cell_model.h"
#include "screens/live/live_view_state.h"
#include "support/json.h"
#include "support/load_state.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The "Live View" destination: the grid of live streams, its layouts, paging and remembered
// cells, the monitors to choose from, and the keys that drive it. Statuses from the real-time
// socket reach the cells at once; a detector event outlines its monitor's cell for a moment.
class LiveViewTab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    Q_PROPERTY(QVariantList layouts READ layouts CONSTANT)
    Q_PROPERTY(int columns READ columns NOTIFY gridChanged)
    Q_PROPERTY(LiveCellModel *cells READ cells CONSTANT)
    Q_PROPERTY(bool anyActive READ anyActive NOTIFY monitorsChanged)
    Q_PROPERTY(bool canFill READ canFill NOTIFY monitorsChanged)
    Q_PROPERTY(bool canClear READ canClear NOTIFY gridChanged)
    Q_PROPERTY(bool panelVisible READ panelVisible WRITE setPanelVisible NOTIFY panelVisibleChanged)
    Q_PROPERTY(QString panelTip READ panelTip NOTIFY panelVisibleChanged)
    Q_PROPERTY(bool remember READ remember NOTIFY rememberChanged)
    Q_PROPERTY(QString rememberTip READ rememberTip NOTIFY rememberChanged)
    Q_PROPERTY(bool cycling READ cycling NOTIFY cyclingChanged)
    Q_PROPERTY(QString cycleTip READ cycleTip NOTIFY cyclingChanged)
    Q_PROPERTY(int cyclePeriod READ cyclePeriod WRITE setCyclePeriod NOTIFY cyclingChanged)
    Q_PROPERTY(int focusedIndex READ focusedIndex NOTIFY gridChanged)
public:
    // What a key press asks the view to do beyond what the tab did itself.
    enum KeyResult { KeyIgnored, KeyHandled, KeyOpensFullscreen };
    Q_ENUM(KeyResult)

    // Below this window width the side panel is never shown.
    static constexpr int panelMinWindowWidth = 680;
    static constexpr int motionOutlineMs = 4000;

    explicit LiveViewTab(QObject *parent = nullptr);

    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] static QVariantList layouts();
    [[nodiscard]] int columns() const { return m_state.grid().columns(); }
    [[nodiscard]] LiveCellModel *cells() { return &m_cells; }
    [[nodiscard]] const LiveViewState &state() const { return m_state; }
    [[nodiscard]] bool anyActive() const { return m_state.anyActive(); }
    [[nodiscard]] bool canFill() const { return !m_load.isLoading() && anyActive(); }
    [[nodiscard]] bool canClear() const { return m_state.grid().anyOccupied(); }
    [[nodiscard]] bool panelVisible() const { return m_panelVisible; }
    [[nodiscard]] QString panelTip() const;
    [[nodiscard]] bool remember() const { return m_state.remember(); }
    [[nodiscard]] QString rememberTip() const;
    [[nodiscard]] bool cycling() const { return m_cycleTimer.isActive(); }
    [[nodiscard]] QString cycleTip() const;
    [[nodiscard]] int cyclePeriod() const { return m_cycleTimer.interval(); }
    [[nodiscard]] int focusedIndex() const { return m_focusedIndex; }

    void setPanelVisible(bool visible);
    void setCyclePeriod(int milliseconds);

    // "{label} grid"; the key that picks the layout is its number of columns.
    Q_INVOKABLE [[nodiscard]] static QString layoutTip(int columns);
    Q_INVOKABLE [[nodiscard]] static bool panelFits(qreal windowWidth);
    // The picker sheet's share of the window height: from 40 % to 92 %.
    Q_INVOKABLE [[nodiscard]] static qreal pickerSheetHeight(qreal fraction);
    Q_INVOKABLE [[nodiscard]] bool isInGrid(const QVariant &monitor) const;
    Q_INVOKABLE [[nodiscard]] int firstEmpty() const { return m_state.grid().firstEmpty(); }
    // The mids of the monitors in the grid, which the picker does not offer.
    [[nodiscard]] QSet<QString> inGridIds() const;

public Q_SLOTS:
    // Start-up: the preferences (the defaults when they cannot be read), then the monitors.
    void loadPrefsAndMonitors();
    void loadMonitors();
    void setRemember(bool remember);
    void setLayout(int columns);
    // Fills cell `index` with `monitor` (when active), or empties it for an invalid QVariant.
    void assignSlot(int index, const QVariant &monitor);
    // The picker's choice, taken only while cell `index` still has the identity it had when
    // the picker opened.
    void chooseForCell(int index, const QString &identity, const QVariant &monitor);
    void addMonitor(const QVariant &monitor);
    void removeMonitor(const QVariant &monitor);
    // A side panel row's click: out of the grid when in it, else into it when active.
    void toggleMonitor(const QVariant &monitor);
    void clearAll();
    void fillAll();
    void toggleCycle(bool on);
    void togglePanel() { setPanelVisible(!m_panelVisible); }
    void focusCell(int index);
    // Asks the view to show cell `index` full screen, when it plays.
    void openFullscreen(int index);
    // 1–4 layout, F fill, C cycle, arrows focus, Enter full screen, Delete empty.
    KeyResult pressKey(int key);

Q_SIGNALS:
    void monitorsChanged();
    void gridChanged();
    void panelVisibleChanged();
    void rememberChanged();
    void cyclingChanged();
    void fullscreenRequested(const QVariant &monitor, const QString &url);

private:
    void onSocketMessage(const Json &message);
    void moveFocus(int dx, int dy);
    void rebuildCells();

    LiveViewState m_state;
    LoadState m_load;
    LiveCellModel m_cells;
    QTimer m_cycleTimer;
    bool m_panelVisible = true;
    int m_focusedIndex = -1;
    QHash<QString, int> m_motion; // mid → serial of its newest detector event
    int m_motionSerial = 0;
};
