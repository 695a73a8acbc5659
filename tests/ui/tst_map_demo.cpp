/*
 * Starts a demo server process, points the map's tile address at it, signs in, and checks which
 * cameras get pins, that a tile arrives and that clicking a pin opens its panel.
 */
#include "demo_server_process.h"
#include "services/preferences.h"
#include "ui_driver.h"
#include "widgets/map/map_tile_source.h"
#include "widgets/map/slippy_map.h"
#include "widgets/map/tile_math.h"

#include <QTest>
#include <optional>

// The map against the demo server: its seeded cameras on its own generated street tiles.
class TestMapDemo : public QObject {
    Q_OBJECT

    std::optional<DemoServerProcess> server;
    // Declared after the server and so destroyed before it: the window closes while the server
    // still runs.
    std::optional<UiDriver> ui;

private Q_SLOTS:
    void initTestCase() {
        server.emplace(8);
        QVERIFY2(server->start(), qPrintable(server->error()));
        // Set before the UI is created, so the map finds this address from the start.
        Preferences::setText(MapTileSource::preferenceKey,
                             server->baseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png"));
        ui.emplace();
        ui->resize(1200, 800);
        QVERIFY(ui->signIn(server->baseUrl(), server->mail(), server->password()));
    }

    void seededCamerasOnGeneratedTiles() {
        ui->click("rail_Map");
        // Located cameras, idle ones too, and the active one without a place; not the others.
        for (const char *mid :
             {"front_door", "driveway", "backyard", "lobby", "parking_lot", "warehouse"})
            QVERIFY2(ui->waitFor(QStringLiteral("mapPin_") + mid, 15000), mid);
        // Checked once the expected pins are there, so a missing pin means left out, not still
        // loading.
        for (const char *mid : {"garage", "loading_dock"})
            QVERIFY2(!ui->find(QStringLiteral("mapPin_") + mid), mid);

        auto *map = qobject_cast<SlippyMap *>(ui->find("monitorMap"));
        map->fitPoints(
            QVariant::fromValue(QList<GeoPoint>{{49.2635, -123.2480}, {49.2595, -123.2425}}));
        // Tiles exist for whole zooms only, so a fitted zoom of 15.6 would look for the tile of
        // 16.
        const int zoom = int(std::lround(map->zoom()));
        const TileMath::TileId middle = TileMath::tileAt(map->latitude(), map->longitude(), zoom);
        QVERIFY(QTest::qWaitFor([&] { return !map->tiles().image(middle).isNull(); }, 15000));
        QTest::qWait(500);
        ui->screenshot("map-demo-server");
        ui->click("mapPin_front_door");
        QVERIFY(ui->waitForText("panelName", "Front Door"));
        QTest::qWait(300);
        ui->screenshot("map-demo-server-panel");
    }
};

KORVANE_UI_TEST_MAIN(TestMapDemo)
#include "tst_map_demo.moc"
