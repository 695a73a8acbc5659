#include "services/preferences.h"
#include "solid_png.h"
#include "test_http_server.h"
#include "widgets/map/map_marker.h"
#include "widgets/map/map_tile_source.h"
#include "widgets/map/slippy_map.h"
#include "widgets/map/tile_math.h"
#include "widgets/player/graphics_check.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A tile of one colour made from its address, so a screenshot tells the tiles apart.
QColor colourOf(int z, int x, int y) {
    return QColor::fromHsv((x * 37 + y * 91 + z * 13) % 360, 160, 230);
}

qint64 bytesUnder(const QString &directory) {
    qint64 total = 0;
    QDirIterator files(directory, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        total += QFileInfo(files.next()).size();
    return total;
}

} // namespace

// The map item in a window against a loopback tile server: which tiles it asks for, its disk
// cache, offline use and its gestures.
class TestSlippyMap : public QObject {
    Q_OBJECT

    TestHttpServer server;
    bool serverUp = true;
    std::unique_ptr<QQuickWindow> window;
    QTemporaryDir cacheDir;

    [[nodiscard]] QString tileTemplate() const {
        return server.baseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png");
    }

    // A map filling a window of `size`, at zoom 13 with the corner of tile (1291, 2804) in the
    // middle; its tiles cached in `cache`.
    SlippyMap *showMap(QSize size, const QString &cache, qint64 bound = 1 << 20) {
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        auto *map = new SlippyMap(window->contentItem());
        map->setSize(size);
        map->tiles().setDiskCache(cache, bound);
        map->setTileUrlTemplate(tileTemplate());
        const QPointF corner = TileMath::toLngLat(QPointF(1291 * 256, 2804 * 256), 13);
        map->centreOn(corner.y(), corner.x(), 13);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the window was never shown");
        return map;
    }

    [[nodiscard]] QStringList tilePaths() const {
        QStringList paths;
        for (const RecordedRequest &request : server.requests())
            paths << QString::fromLatin1(request.path);
        paths.sort();
        return paths;
    }

    [[nodiscard]] static bool allLoaded(SlippyMap *map, const QList<TileMath::TileId> &tiles) {
        return std::all_of(tiles.cbegin(), tiles.cend(),
                           [map](const auto &tile) { return !map->tiles().image(tile).isNull(); });
    }

    [[nodiscard]] QColor pixelAt(QPoint point) const {
        return window->grabWindow().pixelColor(point);
    }

    const QList<TileMath::TileId> middleTiles{
        {13, 1290, 2803}, {13, 1291, 2803}, {13, 1290, 2804}, {13, 1291, 2804}};

private Q_SLOTS:
    void initTestCase() {
        static const QRegularExpression tilePath(
            QStringLiteral("^/tiles/(\\d+)/(\\d+)/(\\d+)\\.png$"));
        server.setHandler([this](const RecordedRequest &request) {
            const auto match = tilePath.match(QString::fromLatin1(request.path));
            if (!serverUp || !match.hasMatch())
                return ScriptedResponse::text("down", "text/plain", 503);
            return ScriptedResponse::text(
                solidPng(colourOf(match.captured(1).toInt(), match.captured(2).toInt(),
                                  match.captured(3).toInt())),
                "image/png");
        });
        // Never the real tile service: every map made here starts from the loopback server.
        Preferences::setText(MapTileSource::preferenceKey, tileTemplate());
    }

    void asksForTheVisibleTilesOnlyNamingTheApp() {
        SlippyMap *map = showMap({500, 500}, cacheDir.path());
        QVERIFY(QTest::qWaitFor([&] { return allLoaded(map, middleTiles); }));
        QTest::qWait(200); // nothing more comes
        QCOMPARE(tilePaths(), (QStringList{"/tiles/13/1290/2803.png", "/tiles/13/1290/2804.png",
                                           "/tiles/13/1291/2803.png", "/tiles/13/1291/2804.png"}));
        QCOMPARE(server.lastRequest().header("user-agent"), QByteArray("KorvaneDesktop/0.1"));
        // Each tile is drawn where it belongs: the one up and left of the middle, up and left.
        QCOMPARE(pixelAt({125, 125}).rgb(), colourOf(13, 1290, 2803).rgb());
        QCOMPARE(pixelAt({375, 375}).rgb(), colourOf(13, 1291, 2804).rgb());
    }

    void cachedTilesComeFromDiskEvenOffline() {
        server.clearRequests();
        serverUp = false;
        SlippyMap *map = showMap({500, 500}, cacheDir.path());
        QSignalSpy failures(map, &SlippyMap::tileFailure);
        QVERIFY(QTest::qWaitFor([&] { return allLoaded(map, middleTiles); }));
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(pixelAt({375, 125}).rgb(), colourOf(13, 1291, 2803).rgb());

        // 200 px east: the column that comes in was never loaded and shows the neutral grid.
        map->forceActiveFocus();
        QTest::keyClick(window.get(), Qt::Key_Right);
        QTest::keyClick(window.get(), Qt::Key_Right);
        QVERIFY(server.waitForRequests(2));
        QVERIFY(QTest::qWaitFor([&] { return failures.size() == 1; }));
        QTest::qWait(100);
        QCOMPARE(failures.size(), 1); // one report for the outage, not one per tile
        QCOMPARE(pixelAt({490, 125}).rgb(), QColor(0xE0, 0xE0, 0xE0).rgb());
        // The map still shows what it had.
        QCOMPARE(pixelAt({150, 125}).rgb(), colourOf(13, 1291, 2803).rgb());
        // Moving back and forth does not ask for the failed tiles again at once.
        const qsizetype asked = server.requests().size();
        QTest::keyClick(window.get(), Qt::Key_Left);
        QTest::keyClick(window.get(), Qt::Key_Right);
        QTest::qWait(200);
        QCOMPARE(server.requests().size(), asked);
        serverUp = true;
    }

    void zoomingInShowsTheTilesAboveUntilItsOwnCome() {
        serverUp = false;
        SlippyMap *map = showMap({500, 500}, cacheDir.path());
        QVERIFY(QTest::qWaitFor([&] { return allLoaded(map, middleTiles); }));
        server.clearRequests();
        map->setZoom(14);
        QVERIFY(server.waitForRequests(4)); // the tiles of 14, which do not come
        QTest::qWait(100);
        // Each quarter of the view shows its quarter of the tile of 13 that covers it.
        QCOMPARE(pixelAt({125, 125}).rgb(), colourOf(13, 1290, 2803).rgb());
        QCOMPARE(pixelAt({375, 375}).rgb(), colourOf(13, 1291, 2804).rgb());
        serverUp = true;
    }

    void tilesStoredAWeekAgoShowAndAreAskedForAgain() {
        QDirIterator files(cacheDir.path(), {QStringLiteral("*.png")}, QDir::Files,
                           QDirIterator::Subdirectories);
        const QDateTime weekAgo = QDateTime::currentDateTimeUtc().addDays(-8);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(weekAgo, QFileDevice::FileModificationTime));
        }
        server.clearRequests();
        serverUp = false;
        SlippyMap *map = showMap({500, 500}, cacheDir.path());
        // Shown from the disk at once, asked for again, and kept when the server fails.
        QVERIFY(server.waitForRequests(4));
        QVERIFY(allLoaded(map, middleTiles));
        QTest::qWait(100);
        QCOMPARE(pixelAt({375, 125}).rgb(), colourOf(13, 1291, 2803).rgb());
        serverUp = true;
    }

    void diskCacheKeepsItsBound() {
        QTemporaryDir small;
        const qint64 tileBytes = solidPng(colourOf(13, 0, 0)).size();
        const qint64 bound = tileBytes * 6;
        SlippyMap *map = showMap({500, 500}, small.path(), bound);
        map->forceActiveFocus();
        server.clearRequests();
        for (int step = 0; step < 12; ++step) {
            QTest::keyClick(window.get(), Qt::Key_Right);
            QTest::keyClick(window.get(), Qt::Key_Right);
            QTest::keyClick(window.get(), Qt::Key_Right);
            const qsizetype before = server.requests().size();
            QVERIFY(QTest::qWaitFor([&] { return server.requests().size() > before; }));
            QTest::qWait(50);
        }
        QTest::qWait(300);
        QVERIFY(server.requests().size() > 12);
        QVERIFY2(bytesUnder(small.path()) <= bound,
                 qPrintable(QStringLiteral("%1 bytes on disk").arg(bytesUnder(small.path()))));
        QVERIFY(bytesUnder(small.path()) > 0);
    }

    void tapsDragsAndZooms() {
        SlippyMap *map = showMap({600, 400}, cacheDir.path());
        QSignalSpy taps(map, &SlippyMap::tapped);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, {450, 100});
        QCOMPARE(taps.size(), 1);
        const double tapLat = taps[0][0].toDouble();
        const double tapLng = taps[0][1].toDouble();
        QVERIFY((map->toScreen(tapLat, tapLng) - QPointF(450, 100)).manhattanLength() < 0.01);

        // A drag carries the point under the pointer with it (and is no tap).
        QTest::mousePress(window.get(), Qt::LeftButton, {}, {450, 100});
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(window.get(), QPoint(450 - 20 * i, 100 + 10 * i));
        QVERIFY((map->toScreen(tapLat, tapLng) - QPointF(250, 200)).manhattanLength() < 0.01);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, {250, 200});
        QCOMPARE(taps.size(), 1);

        // The wheel zooms half a level a notch, about the pointer.
        map->centreOn(49.26, -123.24, 13);
        const QPointF under = QPointF(100, 300);
        const QPointF before = TileMath::toLngLat(
            TileMath::toWorld(49.26, -123.24, 13) + (under - QPointF(300, 200)), 13);
        QWheelEvent wheel(under, window->mapToGlobal(under), {}, {0, 120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window.get(), &wheel);
        QCOMPARE(map->zoom(), 13.5);
        QVERIFY((map->toScreen(before.y(), before.x()) - under).manhattanLength() < 0.01);

        // A double click zooms in a whole level; "-" back out; limits hold.
        QTest::mouseDClick(window.get(), Qt::LeftButton, {}, {300, 200});
        QVERIFY(QTest::qWaitFor([&] { return map->zoom() == 15; }));
        map->forceActiveFocus();
        QTest::keyClick(window.get(), Qt::Key_Minus);
        QVERIFY(QTest::qWaitFor([&] { return map->zoom() == 14; }));
        map->setZoom(40);
        QCOMPARE(map->zoom(), SlippyMap::maximumZoom);
    }

    void pinchZoomsAboutTheFingers() {
        SlippyMap *map = showMap({600, 400}, cacheDir.path());
        QPointingDevice *touchscreen = QTest::createTouchDevice();
        // Fingers spreading to twice their distance: one level in, the point between them held.
        const QPointF middle(200, 200);
        const QPointF held = TileMath::toLngLat(
            TileMath::toWorld(map->latitude(), map->longitude(), 13) + (middle - QPointF(300, 200)),
            13);
        QTest::touchEvent(window.get(), touchscreen).press(0, {150, 200}).press(1, {250, 200});
        for (int step = 1; step <= 5; ++step) {
            QTest::touchEvent(window.get(), touchscreen)
                .move(0, QPoint(150 - 10 * step, 200))
                .move(1, QPoint(250 + 10 * step, 200));
        }
        QTest::touchEvent(window.get(), touchscreen).release(0, {100, 200}).release(1, {300, 200});
        QVERIFY(std::abs(map->zoom() - 14) < 1e-9);
        QVERIFY((map->toScreen(held.y(), held.x()) - middle).manhattanLength() < 0.01);
    }

    void markersStayOnTheirPointAndHideFarOff() {
        SlippyMap *map = showMap({600, 400}, cacheDir.path());
        auto *marker = new MapMarker;
        marker->setSize({32, 32});
        marker->setParentItem(map->markerLayer());
        marker->setLatitude(map->latitude());
        marker->setLongitude(map->longitude() + 0.01);
        const auto onItsPoint = [map, marker] {
            return (marker->mapToItem(map, QPointF(16, 16)) -
                    map->toScreen(marker->latitude(), marker->longitude()))
                       .manhattanLength() < 1e-6;
        };
        QVERIFY(onItsPoint());
        QVERIFY(marker->isVisible());
        map->setZoom(18); // 0.01° east is now some 1860 px away
        QVERIFY(onItsPoint());
        QVERIFY(!marker->isVisible());
        map->centreOn(marker->latitude(), marker->longitude(), 16);
        QCOMPARE(marker->mapToItem(map, QPointF(16, 16)), QPointF(300, 200));
        QVERIFY(marker->isVisible());

        // Panned step by step (the arrow keys move 100 px) until far off, and back: the marker
        // follows every step, whether the map moved the layer or laid the markers out again.
        map->forceActiveFocus();
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
            for (int step = 0; step < 12; ++step) {
                QTest::keyClick(map->window(), key);
                QVERIFY(onItsPoint());
                const QPointF at = map->toScreen(marker->latitude(), marker->longitude());
                if (map->boundingRect().adjusted(-16, -16, 16, 16).contains(at))
                    QVERIFY2(marker->isVisible(), qPrintable(QString::number(at.x())));
            }
            QCOMPARE(marker->isVisible(), key == Qt::Key_Left);
        }
    }

    void bringIntoViewPansTheLeast() {
        SlippyMap *map = showMap({600, 400}, cacheDir.path());
        const QRectF area(50, 50, 500, 200);
        const QPointF inside = TileMath::toLngLat(QPointF(1291 * 256 + 100, 2804 * 256 + 50), 13);
        // A point inside the area stays where it is.
        map->bringIntoView(inside.y(), inside.x(), area);
        QVERIFY((map->toScreen(inside.y(), inside.x()) - QPointF(400, 250)).manhattanLength() <
                1e-6);
        // A point right of and below the area ends on its corner; an empty area centres it.
        const QPointF outside = TileMath::toLngLat(QPointF(1291 * 256 + 900, 2804 * 256 + 80), 13);
        map->bringIntoView(outside.y(), outside.x(), area);
        QVERIFY((map->toScreen(outside.y(), outside.x()) - QPointF(550, 250)).manhattanLength() <
                1e-6);
        map->bringIntoView(inside.y(), inside.x(), QRectF(10, 10, 0, 0));
        QVERIFY((map->toScreen(inside.y(), inside.x()) - QPointF(300, 200)).manhattanLength() <
                1e-6);
        QCOMPARE(map->zoom(), 13.0);
    }

    void polygonsAreFilledAndOutlinedOverTheTiles() {
        SlippyMap *map = showMap({600, 400}, cacheDir.path());
        QTRY_VERIFY(allLoaded(map, middleTiles));
        // A square from (200, 100) to (400, 300) on screen, closed, as the map's wedges are.
        const auto at = [](double x, double y) {
            const QPointF lngLat =
                TileMath::toLngLat(QPointF(1291 * 256 + x - 300, 2804 * 256 + y - 200), 13);
            return GeoPoint{lngLat.y(), lngLat.x()};
        };
        const MapPolygon square{
            {at(200, 100), at(400, 100), at(400, 300), at(200, 300), at(200, 100)},
            Qt::red,
            Qt::blue,
            6};
        map->setPolygons(QVariant::fromValue(QList<MapPolygon>{square}));
        QTRY_COMPARE(pixelAt({300, 200}).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(pixelAt({200, 200}).rgb(), QColor(Qt::blue).rgb());
        QCOMPARE(pixelAt({300, 299}).rgb(), QColor(Qt::blue).rgb());
        QCOMPARE(pixelAt({100, 150}).rgb(), colourOf(13, 1290, 2803).rgb());

        // A pan carries them along.
        map->forceActiveFocus();
        QTest::keyClick(window.get(), Qt::Key_Right); // the view moves 100 px east
        QTRY_COMPARE(pixelAt({200, 200}).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(pixelAt({100, 200}).rgb(), QColor(Qt::blue).rgb());
        QCOMPARE(pixelAt({350, 150}).rgb(), colourOf(13, 1291, 2803).rgb());
    }

    void fitFramesEveryPoint() {
        SlippyMap *map = showMap({600, 400}, cacheDir.path());
        const QList<GeoPoint> points{{49.26, -123.25}, {49.27, -123.20}, {49.25, -123.22}};
        map->fitPoints(QVariant::fromValue(points));
        for (const GeoPoint &point : points) {
            const QPointF at = map->toScreen(point.latitude, point.longitude);
            QVERIFY2(at.x() >= 40 && at.x() <= 560 && at.y() >= 40 && at.y() <= 360,
                     qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        }
        // Snug: one zoom level more would push a point out.
        QVERIFY(map->zoom() > 12 && map->zoom() < 16);
    }
};

int main(int argc, char *argv[]) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", config.path().toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Korvane Desktop"));
    QGuiApplication app(argc, argv);
    PlayerGraphics::chooseSceneGraph(QCoreApplication::arguments());
    TestSlippyMap test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_slippy_map.moc"
