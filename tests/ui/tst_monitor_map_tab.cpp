#include "accessibility_check.h"
#include "camera_grid.h"
#include "records/monitor.h"
#include "screens/map/geo_info.h"
#include "screens/map/monitor_map_tab.h"
#include "services/korvane_api.h"
#include "services/preferences.h"
#include "solid_png.h"
#include "support/json.h"
#include "test_http_server.h"
#include "ui_driver.h"
#include "widgets/map/map_tile_source.h"
#include "widgets/map/slippy_map.h"
#include "widgets/map/tile_math.h"

#include <QRegularExpression>
#include <QTest>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Two located cameras (one idle, its details as JSON text), two active ones without a place,
// one idle one without.
QByteArray monitorList() {
    // The details come in as Json, so a record can carry either an object or, as the lobby does
    // through dump(), a text that holds JSON.
    const auto record = [](const char *mid, const char *name, const char *status, Json details) {
        return Json{
            {"mid", mid}, {"ke", "k"}, {"name", name}, {"status", status}, {"details", details}};
    };
    const Json lobby = {{"geolocation", "@49.2622,-123.2450,17z,0,70,0.25"}};
    // "gate" has no geolocation key and "yard" has an empty one, so both ways of lacking a place
    // are covered. "idle-nowhere" has neither a place nor an active status and is the one record
    // that must get no pin.
    const Json list = Json::array({
        record("idle-nowhere", "Shed", "idle", Json::object()),
        record("gate", "Gate", "watching", Json::object()),
        record("lobby", "<i>Lobby</i>", "idle", lobby.dump()),
        record("dock", "Dock", "Recording", {{"geolocation", "49.2600,-123.2400,18z,180,60,0.2"}}),
        record("yard", "Yard", "recording", {{"geolocation", ""}}),
    });
    return QByteArray::fromStdString(list.dump());
}

} // namespace

// The "Map" destination in the real app: pins and wedges, selection and the monitor panel.
class TestMonitorMapTab : public QObject {
    Q_OBJECT

    std::optional<UiDriver> ui;
    TestHttpServer server;
    bool listFails = false;
    bool manyCameras = false;
    int listDelayMs = 0;

    // Null while the map is not shown, as after a failed load. The tests use the result unchecked,
    // so call it only while the map is up.
    [[nodiscard]] SlippyMap *map() const {
        return qobject_cast<SlippyMap *>(ui->find("monitorMap"));
    }
    [[nodiscard]] MonitorMapTab *controller() const {
        QQuickItem *tab = ui->find("monitorMapTab");
        return tab ? tab->findChild<MonitorMapTab *>() : nullptr;
    }
    // 1 is the tabs alone, 2 is a page opened on top of them.
    [[nodiscard]] int pageDepth() const { return ui->find("pageStack")->property("depth").toInt(); }
    [[nodiscard]] QQuickItem *topPage() const {
        return ui->find("pageStack")->property("currentItem").value<QQuickItem *>();
    }

    // A QVERIFY that fails in here returns from this helper only; the caller carries on with the
    // test already marked as failed.
    void openMap() {
        ui->click("rail_Map");
        QVERIFY(ui->waitFor("mapPin_dock"));
    }

    [[nodiscard]] bool isCentredOn(double latitude, double longitude) const {
        return std::abs(map()->latitude() - latitude) < 1e-9 &&
               std::abs(map()->longitude() - longitude) < 1e-9;
    }
    [[nodiscard]] QString focusedName() const {
        QQuickItem *focused = ui->window()->activeFocusItem();
        return focused ? focused->objectName() : QString();
    }
    // The mids of the camera list's rows, top to bottom.
    [[nodiscard]] QStringList listedMids() const {
        QStringList mids;
        CameraList *cameras = controller()->cameras();
        for (int row = 0; row < cameras->count(); ++row)
            mids.append(cameras->midAt(row));
        return mids;
    }
    // Whether the pin of that mid stands inside the map, clear of its edges by `margin`.
    [[nodiscard]] bool pinInView(const QString &mid, double margin) const {
        QQuickItem *pin = ui->find(QStringLiteral("mapPin_") + mid);
        if (!pin)
            return false;
        const QPointF at = pin->mapToItem(map(), QPointF(pin->width() / 2, pin->height() / 2));
        return map()->boundingRect().adjusted(margin, margin, -margin, -margin).contains(at);
    }

    // The tiles asked for so far, as z/x/y.
    [[nodiscard]] QList<TileMath::TileId> requestedTiles() const {
        static const QRegularExpression tilePath(
            QStringLiteral("^/tiles/(\\d+)/(\\d+)/(\\d+)\\.png$"));
        QList<TileMath::TileId> tiles;
        for (const RecordedRequest &request : server.requests()) {
            const auto match = tilePath.match(QString::fromLatin1(request.path));
            if (match.hasMatch())
                tiles.append({match.captured(1).toInt(), match.captured(2).toInt(),
                              match.captured(3).toInt()});
        }
        return tiles;
    }

private Q_SLOTS:
    void initTestCase() {
        const QByteArray tile = solidPng(QColor(0xcf, 0xe8, 0xd0));
        const QByteArray snapshot = solidPng(QColor(0x2f, 0x55, 0x7a));
        server.setHandler([this, tile, snapshot](const RecordedRequest &request) {
            if (request.path == "/t/monitor/k") {
                ScriptedResponse answer =
                    listFails
                        ? ScriptedResponse::text("down", "text/plain", 500)
                        : ScriptedResponse::json(manyCameras ? cameraGrid(200) : monitorList());
                answer.delayMs = listDelayMs;
                return answer;
            }
            if (request.path.startsWith("/tiles/"))
                return ScriptedResponse::text(tile, "image/png");
            if (request.path.startsWith("/t/icon/k/"))
                return ScriptedResponse::text(snapshot, "image/png");
            return ScriptedResponse::json(R"({"ok":true,"auth_token":"t","ke":"k"})");
        });
        Preferences::setText(MapTileSource::preferenceKey,
                             server.baseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png"));
        ui.emplace();
        ui->app().session().api().setTimeoutUnit(100ms);
        ui->resize(1100, 750);
        QVERIFY(ui->signIn(server.baseUrl()));
        // The map's list comes slowly, as from a busy server: the map stands ready before it
        // knows where to look.
        listDelayMs = 300;
        openMap();
        listDelayMs = 0;
    }

    void firstVisitAsksOnlyForTilesAroundTheStart() {
        // The lobby, the first located monitor, is where the map starts: at zoom 13 the view
        // spans a few tiles either way of the lobby's.
        const TileMath::TileId start = TileMath::tileAt(49.2622, -123.2450, 13);
        QVERIFY(QTest::qWaitFor([&] { return !map()->tiles().image(start).isNull(); }));
        const QList<TileMath::TileId> tiles = requestedTiles();
        QVERIFY(!tiles.isEmpty());
        for (const TileMath::TileId &tile : tiles) {
            QVERIFY2(tile.z == 13 && std::abs(tile.x - start.x) <= 2 &&
                         std::abs(tile.y - start.y) <= 2,
                     qPrintable(QStringLiteral("%1/%2/%3").arg(tile.z).arg(tile.x).arg(tile.y)));
        }
    }

    void pinsAndWedgesForLocatedAndActiveMonitors() {
        for (const char *mid : {"gate", "lobby", "dock", "yard"})
            QVERIFY2(ui->find(QStringLiteral("mapPin_") + mid), mid);
        QVERIFY(!ui->find("mapPin_idle-nowhere"));
        // One wedge for each of the four pins, with or without a place of its own.
        QCOMPARE(map()->polygons().value<QList<MapPolygon>>().size(), 4);
        // The first located monitor (not the first pin) decides where the map starts.
        QVERIFY(std::abs(map()->latitude() - 49.2622) < 1e-9);
        // The longitude is negative, so adding 123.2450 brings the difference to zero.
        QVERIFY(std::abs(map()->longitude() + 123.2450) < 1e-9);
        // The "17z" in the lobby's geolocation does not set the zoom.
        QCOMPARE(map()->zoom(), 13.0);
        // Pins stand on their monitor's place: the lobby in the middle of the map.
        QQuickItem *lobby = ui->find("mapPin_lobby");
        const QPointF centre =
            lobby->mapToItem(map(), QPointF(lobby->width() / 2, lobby->height() / 2));
        QVERIFY((centre - QPointF(map()->width() / 2, map()->height() / 2)).manhattanLength() < 1);
        QCOMPARE(UiDriver::textOf(ui->find("mapAttribution")),
                 QStringLiteral("© OpenStreetMap contributors"));
        // Three levels further in puts the pins eight times as far apart. The next test clicks
        // them at this zoom as well.
        map()->setZoom(16);
        ui->screenshot("map-pins-and-wedges");
    }

    // Goes from no selection to the dock, on to the lobby and back to none, and then lets go in
    // the two other ways.
    void tappingPinsSelectsAndLetsGo() {
        ui->click("mapPin_dock");
        QVERIFY(ui->waitForText("panelName", "Dock"));
        QCOMPARE(UiDriver::textOf(ui->find("panelStatus")), QStringLiteral("Recording"));
        QCOMPARE(UiDriver::textOf(ui->find("panelGeolocation")),
                 QStringLiteral("49.2600,-123.2400,18z,180,60,0.2"));
        // The pin's parent item carries the size: 40 when selected and 32 when not.
        QCOMPARE(ui->find("mapPin_dock")->parentItem()->width(), 40.0);
        QTest::qWait(300); // the panel slides in
        ui->screenshot("map-monitor-panel");
        QVERIFY2(accessibilityProblems(ui->visibleItems()).isEmpty(),
                 qPrintable(accessibilityProblems(ui->visibleItems()).join('\n')));

        // Another pin switches the panel; the same pin again closes it.
        ui->click("mapPin_lobby");
        QVERIFY(ui->waitForText("panelName", "<i>Lobby</i>"));
        // The panel shows the text as it was sent, leading "@" included, although this monitor's
        // details came as JSON text.
        QCOMPARE(UiDriver::textOf(ui->find("panelGeolocation")),
                 QStringLiteral("@49.2622,-123.2450,17z,0,70,0.25"));
        QCOMPARE(ui->find("mapPin_dock")->parentItem()->width(), 32.0);
        // A name with markup in it reads as it was written, in the panel and the pin's tooltip.
        QCOMPARE(ui->find("panelName")->property("textFormat").toInt(), int(Qt::PlainText));
        QQuickItem *tooltip = ui->waitFor("pinTooltip");
        QVERIFY(tooltip);
        QCOMPARE(UiDriver::textOf(tooltip), QStringLiteral("<i>Lobby</i>"));
        QCOMPARE(tooltip->property("textFormat").toInt(), int(Qt::PlainText));
        ui->click("mapPin_lobby");
        QVERIFY(ui->waitGone("monitorPanel"));

        // A tap on the map itself, or the panel's close button, lets go too.
        ui->click("mapPin_lobby");
        QVERIFY(ui->waitFor("monitorPanel"));
        // The point is in the map's own coordinates, near its top left corner, and must hit bare
        // map: a pin there would select instead of letting go.
        QTest::mouseClick(ui->window(), Qt::LeftButton, {},
                          map()->mapToScene(QPointF(60, 60)).toPoint());
        QVERIFY(ui->waitGone("monitorPanel"));
        ui->click("mapPin_lobby");
        ui->click("panelClose");
        QVERIFY(ui->waitGone("monitorPanel"));
    }

    void selectionSurvivesAReload() {
        // The active monitors without a place line up from the default position.
        map()->centreOn(GeoInfo::defaultLatitude, GeoInfo::defaultLongitude, 19);
        ui->click("mapPin_yard");
        QVERIFY(ui->waitForText("panelName", "Yard"));
        // An empty geolocation gets no line in the panel at all.
        QVERIFY(!ui->find("panelGeolocation"));
        ui->screenshot("map-unlocated-monitors");
        ui->click("mapRefresh");
        QVERIFY(QTest::qWaitFor([&] { return controller()->loadState()->isLoaded(); }));
        QVERIFY(ui->waitForText("panelName", "Yard"));
        // The width shows that the pin, and not just the panel, is still selected after the
        // reload.
        QCOMPARE(ui->find("mapPin_yard")->parentItem()->width(), 40.0);
        ui->click("panelClose");
        QVERIFY(ui->waitGone("monitorPanel"));
    }

    // Each row is the object name of a panel button. A row has to end with the panel closed and
    // the page gone, because the next one starts from there.
    void panelActionsOpenTheMonitorsPages_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("timeline") << "panelTimeline";
        QTest::newRow("live") << "panelLive";
        QTest::newRow("edit") << "panelEdit";
        QTest::newRow("timelapse") << "panelTimelapse";
    }
    void panelActionsOpenTheMonitorsPages() {
        QFETCH(QString, action);
        // This is the dock's own place, so its pin is in the middle and can be clicked, wherever
        // the map was left.
        map()->centreOn(49.26, -123.24, 16);
        ui->click("mapPin_dock");
        ui->click(ui->waitFor(action));
        QVERIFY(QTest::qWaitFor([&] { return pageDepth() == 2; }));
        // Each page is about the monitor: it holds it, or names it in its title.
        QQuickItem *page = topPage();
        // A page without such a property gives an invalid QVariant, and then its title has to name
        // the monitor.
        const QVariant monitor = page->property("monitor");
        QVERIFY2((monitor.isValid() && monitor.value<Monitor>().mid() == QLatin1String("dock")) ||
                     page->property("title").toString().contains(QLatin1String("Dock")),
                 page->metaObject()->className());
        ui->press(Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return pageDepth() == 1; }));
        // Back on the map as it was, the panel still open.
        QVERIFY(ui->waitForText("panelName", "Dock"));
        ui->click("panelClose");
        QVERIFY(ui->waitGone("monitorPanel"));
    }

    void cameraListShowsAndFindsTheMapsCameras() {
        // The cameras on the map, by name; the idle one without a place is on neither.
        QCOMPARE(listedMids(), (QStringList{"lobby", "dock", "gate", "yard"}));
        QVERIFY(ui->find("cameraRow_dock"));
        QVERIFY(!ui->find("cameraRow_idle-nowhere"));
        QCOMPARE(ui->find("cameraRow_gate")->property("subtitle").toString(),
                 QStringLiteral("watching · No location set"));

        // A click on a row selects its camera, opens its panel and centres the map on it.
        map()->centreOn(0, 0, 15);
        ui->click("cameraRow_gate");
        QVERIFY(ui->waitForText("panelName", "Gate"));
        QVERIFY(isCentredOn(GeoInfo::defaultLatitude + 0.0001105,
                            GeoInfo::defaultLongitude + 0.0001105));
        QCOMPARE(map()->zoom(), 15.0);

        // From the keyboard: Enter in the search shows the first camera found.
        ui->focusAndType("cameraSearch", "YA");
        QVERIFY(QTest::qWaitFor([&] { return listedMids() == QStringList{"yard"}; }));
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitForText("panelName", "Yard"));
        QVERIFY(
            isCentredOn(GeoInfo::defaultLatitude + 0.000221, GeoInfo::defaultLongitude + 0.000221));
        ui->focusAndType("cameraSearch", "nowhere");
        QVERIFY(ui->waitForText("cameraListEmpty", "No camera matches the search."));
        ui->screenshot("map-camera-search-finds-nothing");

        // Down goes into the list, on the selected camera; the arrows move and Enter shows.
        ui->focusAndType("cameraSearch", "");
        QVERIFY(QTest::qWaitFor([&] { return listedMids().size() == 4; }));
        ui->press(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("cameraRow_yard"));
        ui->press(Qt::Key_Up);
        ui->press(Qt::Key_Up);
        QCOMPARE(focusedName(), QStringLiteral("cameraRow_dock"));
        ui->press(Qt::Key_Enter);
        QVERIFY(ui->waitForText("panelName", "Dock"));
        QVERIFY(isCentredOn(49.2600, -123.2400));
        QCOMPARE(focusedName(), QStringLiteral("cameraRow_dock"));
        QTest::qWait(300); // the panel slides in
        ui->screenshot("map-camera-list-keyboard");
        // Tab leaves the list at once, not row by row.
        ui->press(Qt::Key_Tab);
        QVERIFY(!focusedName().startsWith(QLatin1String("cameraRow_")));

        // A pin tapped on the map becomes the list's current row.
        map()->centreOn(49.2622, -123.2450, 16);
        ui->click("mapPin_lobby");
        QVERIFY(ui->waitForText("panelName", "<i>Lobby</i>"));
        QCOMPARE(ui->find("cameraList")->property("currentIndex").toInt(), 0);
        QTest::qWait(300); // the panel slides in
        ui->screenshot("map-camera-list");
        ui->click("panelClose");
        QVERIFY(ui->waitGone("monitorPanel"));
    }

    void aFocusedPinBringsItselfIntoView() {
        // The dock just past the right edge of the map, the lobby inside it.
        const double degreesPerPixel = 360 / (256 * std::exp2(16));
        map()->centreOn(49.2600, -123.2400 - (map()->width() / 2 + 24) * degreesPerPixel, 16);
        QVERIFY(pinInView("lobby", 0));
        QVERIFY(!pinInView("dock", 0));
        ui->click("mapPin_lobby");
        QVERIFY(ui->waitFor("monitorPanel"));
        // Tab goes from the lobby's pin to the dock's, which the map brings in.
        ui->press(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("mapPin_dock"));
        QVERIFY(pinInView("dock", 20));
        ui->click("panelClose");
        QVERIFY(ui->waitGone("monitorPanel"));
    }

    void narrowWindowsStartWithTheListFolded() {
        // The shell lays itself out anew, and the tab with it.
        ui->resize(640, 700);
        QVERIFY(ui->waitFor("cameraListShow"));
        QVERIFY(!ui->find("cameraListPanel"));
        ui->screenshot("map-narrow-window");
        ui->resize(1100, 750);
        QVERIFY(ui->waitFor("cameraListPanel"));
        QVERIFY(ui->waitFor("mapPin_dock"));
    }

    void cameraListFoldsAway() {
        const double listWidth = ui->find("cameraListPanel")->width();
        QVERIFY(listWidth >= 240 && listWidth <= 320);
        const double mapWidth = map()->width();
        // From the keyboard: the hide button gives the focus to the button that shows the list.
        ui->find("cameraListHide")->forceActiveFocus(Qt::TabFocusReason);
        ui->press(Qt::Key_Space);
        QVERIFY(ui->waitGone("cameraListPanel"));
        QCOMPARE(focusedName(), QStringLiteral("cameraListShow"));
        QVERIFY(map()->width() > mapWidth + listWidth - 2);
        ui->screenshot("map-camera-list-hidden");
        ui->press(Qt::Key_Space);
        QVERIFY(ui->waitFor("cameraListPanel"));
        QVERIFY(!ui->find("cameraListShow"));
        QVERIFY(ui->find("cameraSearch")->hasActiveFocus());
        QCOMPARE(map()->width(), mapWidth);
    }

    void manyCamerasAreFoundByName() {
        manyCameras = true;
        ui->click("mapRefresh");
        QVERIFY(QTest::qWaitFor([&] { return controller()->cameras()->count() == 200; }));
        // In the order people read numbers.
        QCOMPARE(listedMids().mid(0, 4), (QStringList{"m0", "m1", "m2", "m3"}));
        QCOMPARE(listedMids().at(10), QStringLiteral("m10"));
        ui->click("mapFitAll");
        ui->screenshot("map-200-cameras");
        ui->focusAndType("cameraSearch", "camera 117");
        QVERIFY(QTest::qWaitFor([&] { return listedMids() == QStringList{"m117"}; }));
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitForText("panelName", "Camera 117"));
        QVERIFY(isCentredOn(49.250 + 5 * 0.0015, -123.270 + 17 * 0.0015));
        // All of them again, the list standing where the chosen one is.
        ui->focusAndType("cameraSearch", "");
        QVERIFY(QTest::qWaitFor([&] { return controller()->cameras()->count() == 200; }));
        QQuickItem *list = ui->find("cameraList");
        QQuickItem *row = ui->waitFor("cameraRow_m117");
        QVERIFY(row);
        QVERIFY(list->boundingRect().contains(row->mapRectToItem(list, row->boundingRect())));
        QTest::qWait(300); // the panel slides in
        ui->screenshot("map-200-cameras-chosen");
        ui->click("panelClose");
        QVERIFY(ui->waitGone("monitorPanel"));
        manyCameras = false;
        ui->click("mapRefresh");
        QVERIFY(ui->waitFor("mapPin_dock"));
    }

    void fitAllFramesTheLocatedMonitors() {
        // Far from both places, so pins inside the map afterwards prove that the button moved it.
        map()->centreOn(0, 0, 5);
        ui->click("mapFitAll");
        for (const char *mid : {"lobby", "dock"}) {
            QQuickItem *pin = ui->find(QStringLiteral("mapPin_") + mid);
            QVERIFY2(pin, mid);
            const QPointF at = pin->mapToItem(map(), QPointF(pin->width() / 2, pin->height() / 2));
            QVERIFY2(map()->boundingRect().contains(at), mid);
        }
        // Closer in than the 13 the map starts with: the zoom is fitted to the places and not
        // merely reset.
        QVERIFY(map()->zoom() > 13);
        ui->screenshot("map-fit-all");
    }

    void failedLoadShowsItsMessageAndRetries() {
        listFails = true;
        ui->click("mapRefresh");
        QVERIFY(ui->waitFor("retryButton"));
        QVERIFY(!ui->find("monitorMap"));
        // The message gives the path as "monitor/k", without the token that the request has in
        // front of it.
        QVERIFY(ui->waitForText("errorMessage", "HTTP 500 for monitor/k"));
        ui->screenshot("map-load-failed");
        // The server has to be well again before the click, which sends the next request.
        listFails = false;
        ui->click("retryButton");
        QVERIFY(ui->waitFor("mapPin_dock"));
    }
};

KORVANE_UI_TEST_MAIN(TestMonitorMapTab)
#include "tst_monitor_map_tab.moc"
