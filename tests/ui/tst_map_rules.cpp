#include "records/monitor.h"
#include "screens/map/camera_list.h"
#include "screens/map/geo_info.h"
#include "screens/map/map_pin_model.h"
#include "screens/map/monitor_placement.h"
#include "support/json.h"
#include "widgets/map/tile_disk_cache.h"
#include "widgets/map/tile_math.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// A null geolocation leaves out the details altogether, while "" sends them with an empty text.
// Both cases are used below and must count as having no place.
Monitor monitor(const char *mid, const char *status, const char *geolocation) {
    Json record = {{"mid", mid}, {"name", mid}, {"status", status}};
    if (geolocation)
        record["details"] = {{"geolocation", geolocation}};
    return Monitor::fromJson(record);
}

// A camera with a name and a host; on the map when it has a geolocation or is active.
Monitor camera(const char *mid, const char *name, const char *status, const char *geolocation,
               const char *host = "") {
    Json details = {{"host", host}};
    if (geolocation)
        details["geolocation"] = geolocation;
    return Monitor::fromJson(
        {{"mid", mid}, {"name", name}, {"status", status}, {"details", details}});
}

} // namespace

// The map's rules without a window: geolocations, wedges, where monitors stand, the camera list,
// tile maths and the disk cache's bound.
class TestMapRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The text's parts are latitude, longitude, one that is skipped, direction, field of view and
    // distance. Each part falls back to its own default, so one bad part does not spoil the rest.
    void geolocationIsReadPartByPart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("expected"); // lat, lng, direction, fov, distance
        const double lat = GeoInfo::defaultLatitude;
        const double lng = GeoInfo::defaultLongitude;
        QTest::newRow("empty") << "" << QList<double>{lat, lng, 90, 60, 1};
        QTest::newRow("position only")
            << "49.26,-123.24" << QList<double>{49.26, -123.24, 90, 60, 1};
        QTest::newRow("@ and zoom part")
            << "@49.26,-123.24,15z" << QList<double>{49.26, -123.24, 90, 60, 1};
        QTest::newRow("all six, facing east")
            << " 49.26 , -123.24 ,17z,0,45,0.25" << QList<double>{49.26, -123.24, 0, 45, 0.25};
        // The letter is removed wherever it stands: "18v0" reads as 180 and "3v0" as 30. The empty
        // third part still holds its place.
        QTest::newRow("v taken out")
            << "v49.26,-123.24,,18v0,3v0" << QList<double>{49.26, -123.24, 180, 30, 1};
        QTest::newRow("unreadable parts keep defaults")
            << "north,-123.24,z,east,,far" << QList<double>{lat, -123.24, 90, 60, 1};
        // These parse as doubles, so being a number is not enough: a value that is not finite must
        // give way to the default too.
        QTest::newRow("not finite") << "nan,inf,1,-inf" << QList<double>{lat, lng, 90, 60, 1};
        // The 3 is missing from the result because it stands in the skipped part; 7 and 8 come
        // after the last part that is read.
        QTest::newRow("extra parts ignored") << "1,2,3,4,5,6,7,8" << QList<double>{1, 2, 4, 5, 6};
        QTest::newRow("commas only") << ",,,,," << QList<double>{lat, lng, 90, 60, 1};
    }
    void geolocationIsReadPartByPart() {
        QFETCH(QString, text);
        QFETCH(QList<double>, expected);
        const GeoInfo geo = parseGeo(text);
        QCOMPARE((QList<double>{geo.lat, geo.lng, geo.direction, geo.fov, geo.distance}), expected);
    }

    void wedgeIsApexArcApex_data() {
        QTest::addColumn<double>("direction");
        QTest::addColumn<double>("fov");
        QTest::addColumn<int>("arcPoints");
        QTest::newRow("fov 60 loses its last degree to rounding") << 90.0 << 60.0 << 60;
        QTest::newRow("facing east") << 0.0 << 60.0 << 60;
        QTest::newRow("fov 0: the one direction") << 45.0 << 0.0 << 1;
        QTest::newRow("negative fov: no arc") << 90.0 << -10.0 << 0;
        // One point per degree from 0 to 360 inclusive makes 361, which bounds the work whatever
        // the input.
        QTest::newRow("a huge fov stops after a full turn") << 90.0 << 1e12 << 361;
        // At 1e300 adding one degree leaves a double unchanged, so stepping by degrees would not
        // reach the end of the arc; only the limit stops it.
        QTest::newRow("a huge direction stops too") << 1e300 << 60.0 << 361;
    }
    void wedgeIsApexArcApex() {
        QFETCH(double, direction);
        QFETCH(double, fov);
        QFETCH(int, arcPoints);
        const double lat = 49.26;
        const double lng = -123.24;
        const QList<GeoPoint> points = fovPolygon(lat, lng, direction, fov, 1);
        // The apex stands at both ends, so 60 arc points make a polygon of 62, and an arc without
        // points still leaves the two apexes.
        QCOMPARE(points.size(), arcPoints + 2);
        QCOMPARE(points.constFirst(), (GeoPoint{lat, lng}));
        QCOMPARE(points.constLast(), (GeoPoint{lat, lng}));
    }

    void wedgeReachesItsDistanceInItsDirection() {
        const double lat = 49.26;
        const double lng = -123.24;
        // Facing east: the middle of the arc is 1 km east, on the same latitude.
        const QList<GeoPoint> east = fovPolygon(lat, lng, 0, 60, 1);
        // Index 0 is the apex and the arc starts 30 degrees to one side, so 30 points further on
        // lies the direction itself. Direction 0 is east and 90 north.
        const GeoPoint middle = east[1 + 30];
        QVERIFY(std::abs(middle.latitude - lat) < 1e-12);
        // A degree of longitude shrinks with the cosine of the latitude: at 49.26 that is about
        // 0.65, so roughly 73 km instead of 111.325.
        const double kmEast = (middle.longitude - lng) * std::cos(lat * M_PI / 180) * 111.325;
        QVERIFY(std::abs(kmEast - 1) < 1e-9);
        // The default, north: every arc point lies north of the apex, 2 km away.
        const QList<GeoPoint> north = fovPolygon(lat, lng, 90, 60, 2);
        // Leaves out the first and last point, which are the apex and have no distance from it.
        for (qsizetype i = 1; i + 1 < north.size(); ++i) {
            QVERIFY(north[i].latitude > lat);
            const double dy = (north[i].latitude - lat) * 111.325;
            const double dx = (north[i].longitude - lng) * std::cos(lat * M_PI / 180) * 111.325;
            QVERIFY(std::abs(std::hypot(dx, dy) - 2) < 1e-9);
        }
    }

    void monitorsArePlacedByGeolocationOrLinedUp() {
        const QList<Monitor> monitors{
            monitor("idle-nowhere", "idle", nullptr), // not on the map
            monitor("live-1", "watching", nullptr),
            monitor("idle-located", "idle", "@49.3,-123.1,17z,0,90,0.5"),
            monitor("live-2", "Recording", ""),
            monitor("located-2", "watching", "48,-122"),
            monitor("live-3", "recording", nullptr),
        };
        const MonitorPlacement placement = placeMonitors(monitors);
        QStringList mids;
        for (const PlacedMonitor &placed : placement.placed)
            mids << placed.monitor.mid();
        // List order is kept. An idle monitor without a place is dropped, an idle one with a place
        // stays, and "Recording" counts as live in spite of its capital.
        QCOMPARE(mids, (QStringList{"live-1", "idle-located", "live-2", "located-2", "live-3"}));
        // The first located monitor in list order, not the first pin.
        QVERIFY(placement.centre);
        QCOMPARE(*placement.centre, (GeoPoint{49.3, -123.1}));

        const PlacedMonitor &located = placement.placed[1];
        QVERIFY(located.located);
        QCOMPARE(located.geo.direction, 0.0);
        QCOMPARE(located.geolocation, QStringLiteral("@49.3,-123.1,17z,0,90,0.5"));
        // Each monitor without a place stands one step of 0.0001105 degrees further from the
        // default, in both directions, so pins do not cover each other. The first is already one
        // step away, and located monitors in between use up no step: "live-3" is fifth in the list
        // but third here.
        const QList<double> steps{0.0001105, 0.000221, 0.0003315};
        const QList<qsizetype> unlocated{0, 2, 4};
        for (qsizetype i = 0; i < unlocated.size(); ++i) {
            const PlacedMonitor &placed = placement.placed[unlocated[i]];
            QVERIFY(!placed.located);
            QVERIFY(std::abs(placed.geo.lat - (GeoInfo::defaultLatitude + steps[i])) < 1e-12);
            QVERIFY(std::abs(placed.geo.lng - (GeoInfo::defaultLongitude + steps[i])) < 1e-12);
            QCOMPARE((QList<double>{placed.geo.direction, placed.geo.fov, placed.geo.distance}),
                     (QList<double>{90, 60, 1}));
        }
    }

    // An empty centre tells the caller that no monitor gave a position, even though a pin was
    // placed near the default.
    void noLocatedMonitorLeavesTheCentreOpen() {
        const MonitorPlacement placement = placeMonitors({monitor("a", "watching", nullptr)});
        QVERIFY(!placement.centre);
        QCOMPARE(placement.placed.size(), 1);
    }

    void cameraListFindsAndOrders_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("mids");
        QTest::addColumn<QString>("emptyText");
        QTest::newRow("all, numbers read as numbers, case aside, then by mid")
            << "" << QStringList{"c1", "c2", "c10", "d-1", "d-2", "gate", "zeta"} << "";
        QTest::newRow("by name in any case, trimmed")
            << "  CAMERA " << QStringList{"c1", "c2", "c10"} << "";
        QTest::newRow("by host") << "10.0.0.5" << QStringList{"gate"} << "";
        QTest::newRow("by mid") << "d-2" << QStringList{"d-2"} << "";
        QTest::newRow("a camera that is not on the map is not found")
            << "shed" << QStringList{} << "No camera matches the search.";
    }
    void cameraListFindsAndOrders() {
        QFETCH(QString, query);
        QFETCH(QStringList, mids);
        QFETCH(QString, emptyText);
        const char *here = "49.26,-123.24";
        MapPinModel pins;
        pins.setPins(placeMonitors({
                                       camera("c10", "Camera 10", "idle", here),
                                       camera("d-2", "Dock", "recording", nullptr),
                                       camera("gate", "Gate", "watching", here, "10.0.0.5"),
                                       camera("zeta", "", "idle", here), // listed by its mid
                                       camera("c2", "camera 2", "idle", here),
                                       camera("shed", "Shed", "idle", nullptr), // not on the map
                                       camera("d-1", "Dock", "idle", here),
                                       camera("c1", "Camera 1", "idle", here),
                                   })
                         .placed,
                     {});
        CameraList list(&pins);
        list.setQuery(query);
        QStringList listed;
        for (int row = 0; row < list.count(); ++row)
            listed << list.midAt(row);
        QCOMPARE(listed, mids);
        QCOMPARE(list.emptyText(), emptyText);
    }

    void cameraListOfAnEmptyMapSaysSo() {
        MapPinModel pins;
        CameraList list(&pins);
        QCOMPARE(list.emptyText(), QStringLiteral("No cameras on the map."));
        QCOMPARE(list.midAt(0), QString());
    }

    // Expected tiles from the slippy-map formula of the tile services, worked out apart.
    void tileOfAPoint_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Zoom 13 has 8192 columns: (-123.2634732 + 180) / 360 * 8192 is about 1291.07, so column
        // 1291.
        QTest::newRow("fallback centre, 13") << 49.2578298 << -123.2634732 << 13 << 1291 << 2804;
        QTest::newRow("fallback centre, 19") << 49.2578298 << -123.2634732 << 19 << 82628 << 179478;
        QTest::newRow("south-east, 13") << -33.8568 << 151.2153 << 13 << 7536 << 4915;
        QTest::newRow("south-east, 19") << -33.8568 << 151.2153 << 19 << 482367 << 314600;
        // The projection ends a little above 85.05 degrees, so 85.1 is held at row 0 instead of
        // giving a negative one. Longitude 0 is the middle of the 524288 columns.
        QTest::newRow("beyond the top edge, 19") << 85.1 << 0.0 << 19 << 262144 << 0;
        QTest::newRow("last column, 13") << 0.0 << 179.99999 << 13 << 8191 << 4096;
    }
    void tileOfAPoint() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(int, zoom);
        QFETCH(int, x);
        QFETCH(int, y);
        QCOMPARE(TileMath::tileAt(latitude, longitude, zoom), (TileMath::TileId{zoom, x, y}));
        // And back: the point comes out of its world pixels again.
        const QPointF back = TileMath::toLngLat(TileMath::toWorld(latitude, longitude, zoom), zoom);
        QVERIFY(std::abs(back.x() - longitude) < 1e-9);
        // A latitude past the edge comes back as the edge, so 85.1 is compared with maxLatitude.
        QVERIFY(std::abs(back.y() - std::min(latitude, TileMath::maxLatitude)) < 1e-9);
    }

    void visibleTilesCoverTheViewOnly_data() {
        QTest::addColumn<QPointF>("centre"); // world pixels at the zoom
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("tileZoom");
        QTest::addColumn<QList<int>>("range"); // firstX, lastX, firstY, lastY
        const double corner13 = 1291 * 256.0;
        const double row13 = 2804 * 256.0;
        // The view reaches 256 pixels each way from a tile corner. Its right edge lies just where
        // column 1292 begins, and a tile that is merely touched is not included.
        QTest::newRow("edges on tile edges: 2 by 2")
            << QPointF(corner13, row13) << 13.0 << QSizeF(512, 512) << 13
            << QList<int>{1290, 1291, 2803, 2804};
        QTest::newRow("one pixel more each way: 4 by 4")
            << QPointF(corner13, row13) << 13.0 << QSizeF(514, 514) << 13
            << QList<int>{1289, 1292, 2802, 2805};
        QTest::newRow("inside one tile")
            << QPointF(corner13 + 128, row13 + 128) << 13.0 << QSizeF(100, 100) << 13
            << QList<int>{1291, 1291, 2804, 2804};
        // 800 pixels are 3.125 tiles, so the columns run from 82626.94 to 82630.06, which touches
        // five; 600 pixels of height touch three rows.
        QTest::newRow("at 19") << QPointF(82628.5 * 256, 179478.5 * 256) << 19.0 << QSizeF(800, 600)
                               << 19 << QList<int>{82626, 82630, 179477, 179479};
        // At 13.5 a tile of 13 is drawn about 1.414 times larger, so 724 by 362 pixels cover just
        // under 2 by 1 tiles. Centred on a corner, that touches two columns and two rows.
        QTest::newRow("zoom 13.5 drawn with tiles of 13")
            << QPointF(corner13 * std::sqrt(2.0), row13 * std::sqrt(2.0)) << 13.5
            << QSizeF(724, 362) << 13 << QList<int>{1290, 1291, 2803, 2804};
        // Half of this view lies above the world. Rows end there, whereas columns go on past the
        // edge, as the next row shows with column -1.
        QTest::newRow("top of the world: no rows above it")
            << QPointF(512, 0) << 2.0 << QSizeF(256, 256) << 2 << QList<int>{1, 2, 0, 0};
        QTest::newRow("past the west edge: columns repeat")
            << QPointF(0, 512) << 2.0 << QSizeF(256, 256) << 2 << QList<int>{-1, 0, 1, 2};
    }
    void visibleTilesCoverTheViewOnly() {
        QFETCH(QPointF, centre);
        QFETCH(double, zoom);
        QFETCH(QSizeF, size);
        QFETCH(int, tileZoom);
        QFETCH(QList<int>, range);
        const TileMath::TileRange tiles = TileMath::visibleTiles(centre, zoom, size, tileZoom);
        QCOMPARE((QList<int>{tiles.firstX, tiles.lastX, tiles.firstY, tiles.lastY}), range);
        // Zoom 2 has columns 0 to 3, so the one left of 0 is 3 again.
        QCOMPARE(TileMath::wrapColumn(-1, 2), 3);
    }

    void diskCacheDropsTheTilesUsedLongestAgo() {
        QTemporaryDir dir;
        const QByteArray tile(1000, 'x');
        TileDiskCache cache(dir.path(), 3500);
        for (const char *name : {"1/0/0", "1/0/1", "1/1/0"}) {
            QVERIFY(cache.write(name, tile));
            QTest::qWait(15); // distinct use times
        }
        // Reading counts as use, which leaves "1/0/1" as the tile unused for longest although
        // "1/0/0" was written first.
        QVERIFY(cache.read("1/0/0")); // now the most recently used
        QTest::qWait(15);
        // Going over the limit trims to 90% of it, not just below it: 3500 gives 3150, so one tile
        // of 1000 bytes goes and 3000 remain.
        QVERIFY(cache.write("1/1/1", tile)); // 4000 bytes: down to 3150 or less
        QCOMPARE(cache.totalBytes(), 3000);
        QVERIFY(!cache.read("1/0/1"));
        QVERIFY(cache.read("1/0/0"));
        QVERIFY(cache.read("1/1/0"));
        QVERIFY(cache.read("1/1/1"));

        // A later run finds the same tiles and the same total, and still keeps the bound.
        TileDiskCache later(dir.path(), 2500);
        // The new object learns the total from the files already there. 3000 bytes exceed its
        // limit of 2500, so it trims to 2250 or less.
        later.scan();
        QVERIFY(later.totalBytes() <= 2250);
        qint64 onDisk = 0;
        QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            onDisk += QFileInfo(files.next()).size();
        // The sum of the file sizes must equal the cache's own count, which shows that dropped
        // tiles are really deleted from the disk.
        QCOMPARE(onDisk, later.totalBytes());
    }
};

// Runs with a QCoreApplication only, so no display is needed; code that needs a GUI application
// does not belong in this test.
QTEST_GUILESS_MAIN(TestMapRules)
#include "tst_map_rules.moc"
