/*
 * Holds the editable regions of one monitor with the selection, and turns canvas gestures and
 * field input into changes of that list. Setting the monitor starts a load, which fills the
 * regions, the saved copy and the frame and empties the undo history. An edit calls beginEdit
 * before it touches the list, so that the snapshot holds the earlier state, and edited afterwards
 * to notify the view; a drag does the first once, at its start. A save sends the loaded record
 * with new "cords" and, on success, makes the sent regions the state that dirty compares with.
 */
#include "screens/settings/region_editor_screen.h"

#include "app/app_scope.h"
#include "screens/settings/region_canvas.h"
#include "screens/settings/request_failure.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

#include <QPointer>
#include <QVariantMap>
#include <cmath>

namespace {

KorvaneApi &api() {
    return AppScope::instance().session()->api();
}

} // namespace

RegionEditorScreen::RegionEditorScreen(QObject *parent) : QObject(parent) {}

void RegionEditorScreen::setMonitor(const QVariant &monitor) {
    m_monitor = monitor.value<Monitor>();
    Q_EMIT monitorChanged();
    load();
}

QString RegionEditorScreen::title() const {
    return QStringLiteral("Region Editor · ") + m_monitor.name();
}

QString RegionEditorScreen::snapshotUrl() const {
    return m_monitor.mid().isEmpty() ? QString() : api().snapshotUrl(m_monitor);
}

void RegionEditorScreen::load() {
    m_load.run(api().getMonitor(m_monitor.mid()), [this](Monitor monitor) {
        m_loaded = std::move(monitor);
        m_isLoaded = true;
        const DetectorFrame frame = detectorFrame(m_loaded.details());
        // Set before setRegions, because that emits loaded, the signal on which the view reads the
        // note again.
        m_frameNote = frame.usable ? QString()
                                   : QStringLiteral("The monitor's detector size is not usable; "
                                                    "regions are shown on a 640×480 frame.");
        setRegions(parseRegions(m_loaded.details(), frame.size), frame.size);
    });
}

// Makes the given regions both the current and the saved state, so dirty is false afterwards. The
// history goes too, since its snapshots belong to the previous regions and frame.
void RegionEditorScreen::setRegions(QList<Region> regions, QSize frame) {
    m_frame = frame;
    m_regions = std::move(regions);
    m_savedRegions = m_regions;
    m_undo.clear();
    m_redo.clear();
    m_lastEditKey.clear();
    m_selectedRegion = -1;
    m_selectedPoint = -1;
    Q_EMIT loaded();
    // Exactly one branch emits changed, as selectRegion does so itself.
    if (m_regions.isEmpty())
        Q_EMIT changed();
    else
        selectRegion(0);
}

void RegionEditorScreen::setCanvasSize(qreal width, qreal height) {
    m_canvas = QSizeF(width, height);
    // The scales derive from the canvas size, so the painter has to redraw.
    Q_EMIT changed();
}

QVariantList RegionEditorScreen::chips() const {
    QVariantList chips;
    for (int i = 0; i < m_regions.size(); ++i)
        chips.append(QVariantMap{{QStringLiteral("name"), m_regions[i].name},
                                 {QStringLiteral("color"), ::regionColor(i)}});
    return chips;
}

// Null when the index names no region. The pointer goes into m_regions and holds only until the
// list is changed or copied; the non-const index detaches the list when a snapshot shares it.
Region *RegionEditorScreen::selected() {
    return m_selectedRegion >= 0 && m_selectedRegion < m_regions.size()
               ? &m_regions[m_selectedRegion]
               : nullptr;
}

const Region *RegionEditorScreen::selected() const {
    return const_cast<RegionEditorScreen *>(this)->selected();
}

QString RegionEditorScreen::regionName() const {
    return selected() ? selected()->name : QString();
}
QColor RegionEditorScreen::selectedColor() const {
    // Without a selection the index is -1, which max turns into the first region's colour.
    return ::regionColor(std::max(m_selectedRegion, 0));
}
int RegionEditorScreen::sensitivity() const {
    return selected() ? selected()->sensitivity : 0;
}
QString RegionEditorScreen::maxSensitivity() const {
    return selected() ? selected()->maxSensitivity : QString();
}
int RegionEditorScreen::threshold() const {
    return selected() ? selected()->threshold : 0;
}
int RegionEditorScreen::colorThreshold() const {
    return selected() ? selected()->colorThreshold : 0;
}
int RegionEditorScreen::pointCount() const {
    return selected() ? int(selected()->points.size()) : 0;
}

QString RegionEditorScreen::verticesText() const {
    const int count = pointCount();
    QString text =
        QStringLiteral("%1 point%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
    if (m_selectedPoint >= 0 && m_selectedPoint < count) {
        const QPointF point = selected()->points[m_selectedPoint];
        // Points set by pointer can have fractions, as toDetector does not round; only the text
        // shows whole pixels.
        text += QStringLiteral("  Selected: (%1, %2)")
                    .arg(std::llround(point.x()))
                    .arg(std::llround(point.y()));
    }
    return text;
}

RegionEditorScreen::Snapshot RegionEditorScreen::snapshot() const {
    return {m_regions, m_selectedRegion, m_selectedPoint};
}

// Clearing the key makes the next keystroke a new undo step, even in the field edited last.
void RegionEditorScreen::restore(const Snapshot &state) {
    m_regions = state.regions;
    m_selectedRegion = state.selectedRegion;
    m_selectedPoint = state.selectedPoint;
    m_lastEditKey.clear();
    Q_EMIT changed();
}

// Typing two letters into region 0's name passes "name:0" twice: the first call records a
// snapshot, the second returns, and one undo removes both letters. An empty key records every
// time. A recorded edit drops the redo steps, which no longer follow from the current state.
void RegionEditorScreen::beginEdit(const QString &key) {
    if (!key.isEmpty() && key == m_lastEditKey)
        return;
    m_undo.append(snapshot());
    m_redo.clear();
    m_lastEditKey = key;
}

void RegionEditorScreen::edited() {
    Q_EMIT changed();
}

void RegionEditorScreen::undo() {
    if (m_undo.isEmpty())
        return;
    // The current state is kept for redo before restore overwrites it. takeLast runs before
    // restore emits changed, so canUndo is already right when the view reads it.
    m_redo.append(snapshot());
    restore(m_undo.takeLast());
}

void RegionEditorScreen::redo() {
    if (m_redo.isEmpty())
        return;
    m_undo.append(snapshot());
    restore(m_redo.takeLast());
}

// A selection is no undo step of its own, but it ends a run of keyed edits: leaving a region and
// coming back starts a new step. The index is not checked here; selected() gives null for one out
// of range.
void RegionEditorScreen::selectRegion(int index) {
    m_selectedRegion = index;
    m_selectedPoint = -1;
    m_lastEditKey.clear();
    Q_EMIT changed();
}

void RegionEditorScreen::addRegion() {
    beginEdit();
    m_regions.append(defaultRegion(int(m_regions.size()) + 1, m_frame));
    selectRegion(int(m_regions.size()) - 1);
}

void RegionEditorScreen::deleteSelectedRegion() {
    if (!selected())
        return;
    beginEdit();
    m_regions.removeAt(m_selectedRegion);
    // Selects the region before the deleted one: deleting index 2 selects 1, deleting index 0
    // selects the new 0. The empty list is handled apart because clamp needs an upper bound that
    // is not below the lower one.
    selectRegion(
        m_regions.isEmpty() ? -1 : std::clamp(m_selectedRegion - 1, 0, int(m_regions.size()) - 1));
}

void RegionEditorScreen::deleteSelectedPoint() {
    Region *region = selected();
    if (!region || m_selectedPoint < 0 || m_selectedPoint >= region->points.size())
        return;
    beginEdit();
    region = selected(); // the snapshot shares the list until it is written
    region->points.removeAt(m_selectedPoint);
    m_selectedPoint = -1;
    edited();
}

void RegionEditorScreen::clearPoints() {
    Region *region = selected();
    if (!region)
        return;
    beginEdit();
    // Writing through the pointer from before beginEdit would change the storage the snapshot now
    // shares, and undo would bring back the cleared list.
    region = selected();
    region->points.clear();
    m_selectedPoint = -1;
    edited();
}

// A tap on a vertex of any region selects it without an undo step. Elsewhere it appends a vertex
// to the selected region; as the polygon closes from last to first, the new one lies between those
// two.
void RegionEditorScreen::tap(qreal x, qreal y) {
    const VertexHit hit = hitTest(m_regions, {x, y}, scaleX(), scaleY());
    if (hit.isHit()) {
        m_selectedRegion = hit.region;
        m_selectedPoint = hit.point;
        m_lastEditKey.clear();
        Q_EMIT changed();
        return;
    }
    Region *region = selected();
    if (!region)
        return;
    beginEdit();
    region = selected();
    region->points.append(toDetector({x, y}, scaleX(), scaleY(), m_frame));
    m_selectedPoint = int(region->points.size()) - 1;
    edited();
}

void RegionEditorScreen::dragStart(qreal x, qreal y) {
    const VertexHit hit = hitTest(m_regions, {x, y}, scaleX(), scaleY());
    // Stored even on a miss: the -1 makes dragUpdate ignore the moves that follow.
    m_dragRegion = hit.region;
    m_dragPoint = hit.point;
    if (!hit.isHit())
        return;
    // The one undo step of the whole drag; dragUpdate records none, so undo returns the vertex to
    // where it was picked up.
    beginEdit();
    m_selectedRegion = hit.region;
    m_selectedPoint = hit.point;
    Q_EMIT changed();
}

void RegionEditorScreen::dragUpdate(qreal x, qreal y) {
    // Checked on every move, since the regions can change during a drag, for example through undo.
    // The point needs no check below 0, because it is -1 only together with the region.
    if (m_dragRegion < 0 || m_dragRegion >= m_regions.size() ||
        m_dragPoint >= m_regions[m_dragRegion].points.size())
        return;
    m_regions[m_dragRegion].points[m_dragPoint] = toDetector({x, y}, scaleX(), scaleY(), m_frame);
    edited();
}

void RegionEditorScreen::dragEnd() {
    m_dragRegion = -1;
    m_dragPoint = -1;
}

// Removes the vertex under the pointer in whichever region it lies, selected or not.
bool RegionEditorScreen::longPress(qreal x, qreal y) {
    const VertexHit hit = hitTest(m_regions, {x, y}, scaleX(), scaleY());
    if (!hit.isHit())
        return false;
    beginEdit();
    m_regions[hit.region].points.removeAt(hit.point);
    // Other selections stay as they are, even when the index now names the next vertex.
    if (hit.region == m_selectedRegion && hit.point == m_selectedPoint)
        m_selectedPoint = -1;
    edited();
    return true;
}

void RegionEditorScreen::nudge(int dx, int dy) {
    Region *region = selected();
    if (!region || m_selectedPoint < 0 || m_selectedPoint >= region->points.size())
        return;
    const QPointF point = region->points[m_selectedPoint];
    // Rounded before the step, so a vertex at 10.4 moved by 1 lands on 11. At the edge the clamp
    // gives back the same point, and the check below then leaves the history alone.
    const QPointF moved(std::clamp(std::round(point.x()) + dx, 0.0, double(m_frame.width())),
                        std::clamp(std::round(point.y()) + dy, 0.0, double(m_frame.height())));
    if (moved == point)
        return;
    // No key is passed, so each nudge is undone separately.
    beginEdit();
    selected()->points[m_selectedPoint] = moved;
    edited();
}

void RegionEditorScreen::setRegionName(const QString &name) {
    Region *region = selected();
    if (!region || region->name == name)
        return;
    // The index in the key keeps name edits of two regions apart as separate steps.
    beginEdit(QStringLiteral("name:%1").arg(m_selectedRegion));
    selected()->name = name;
    edited();
}

// Changes one int field of the selected region. A run of changes to the same field, such as key
// "threshold:0", counts as one undo step; an equal value returns early and so keeps the redo
// steps.
void RegionEditorScreen::setSelectedInt(int Region::*member, const char *key, int value) {
    Region *region = selected();
    if (!region || region->*member == value)
        return;
    beginEdit(QStringLiteral("%1:%2").arg(QLatin1String(key)).arg(m_selectedRegion));
    selected()->*member = value;
    edited();
}

void RegionEditorScreen::setSensitivity(int value) {
    setSelectedInt(&Region::sensitivity, "sensitivity", value);
}
void RegionEditorScreen::setThreshold(int value) {
    setSelectedInt(&Region::threshold, "threshold", value);
}
void RegionEditorScreen::setColorThreshold(int value) {
    setSelectedInt(&Region::colorThreshold, "colorThreshold", value);
}

void RegionEditorScreen::setMaxSensitivity(const QString &text) {
    Region *region = selected();
    if (!region || region->maxSensitivity == text)
        return;
    beginEdit(QStringLiteral("max:%1").arg(m_selectedRegion));
    selected()->maxSensitivity = text;
    edited();
}

// Starts from a copy of the loaded details and replaces only "cords", so the other details go back
// as they came. "cords" is written as text even if it was loaded as an object.
Json RegionEditorScreen::buildData() const {
    Json details = m_loaded.details();
    details["cords"] = toStd(cordsText(m_regions));
    return m_loaded.toJson(std::move(details), api().ke().value_or(QString()));
}

void RegionEditorScreen::save() {
    // Before a load there is no record to send, and a second save during a running one is ignored.
    if (!m_isLoaded || m_saving)
        return;
    runSave(buildData());
}

QCoro::Task<> RegionEditorScreen::runSave(Json data) {
    // The screen can be destroyed while the request runs; this pointer then turns null and no
    // member may be touched.
    QPointer<RegionEditorScreen> self(this);
    m_saving = true;
    Q_EMIT savingChanged();
    // The user can go on editing during the request. With the sent copy as the saved state, those
    // later edits still count as dirty; after a failure the old saved state stays.
    const QList<Region> sent = m_regions;
    const QString failure =
        co_await requestFailure(api().saveMonitor(m_loaded.mid(), std::move(data)));
    if (!self)
        co_return;
    if (failure.isEmpty()) {
        m_savedRegions = sent;
        // Notifies dirty, which depends on the saved regions.
        Q_EMIT changed();
        Q_EMIT notice(QStringLiteral("Regions saved."), false);
    } else {
        Q_EMIT notice(failure, true);
    }
    m_saving = false;
    Q_EMIT savingChanged();
}
