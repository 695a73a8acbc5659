// While a player plays, the desktop's screen saver is asked to stay off, and let go when none
// does: against a stand-in screen saver service on a private session bus.

#include "player_scene.h"
#include "test_media.h"
#include "ui_driver.h"
#include "widgets/player/media_player.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>
#include <optional>

namespace {

// The org.freedesktop.ScreenSaver service as a desktop session offers it, counting the calls.
class StandInScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QList<QStringList> inhibits; // application, reason
    QList<uint> releases;
    QSet<uint> active;

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason) {
        inhibits << QStringList{application, reason};
        const uint cookie = 100 + uint(inhibits.size());
        active.insert(cookie);
        return cookie;
    }
    void UnInhibit(uint cookie) {
        releases << cookie;
        active.remove(cookie);
    }
};

} // namespace

class TestScreenAwake : public QObject {
    Q_OBJECT

    QProcess bus;
    std::optional<TestMedia> media;
    std::optional<PlayerScene> scene;
    StandInScreenSaver screenSaver;

private Q_SLOTS:
    void initTestCase() {
        // A private session bus, set before the app's first use of the session bus.
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address")});
        QVERIFY(bus.waitForReadyRead(10000));
        const QByteArray address = bus.readLine().trimmed();
        QVERIFY(address.startsWith("unix:"));
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        // The service on a connection of its own, as another process would hold it.
        QDBusConnection service =
            QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("stand-in"));
        QVERIFY(service.isConnected());
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

        media.emplace();
        QVERIFY2(media->ready(), "ffmpeg could not make the test clips");
        scene.emplace(QSize(640, 360));
    }

    void cleanupTestCase() {
        scene.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
        bus.kill();
        bus.waitForFinished();
    }

    void inhibitsWhilePlayingAndLetsGoOnPause() {
        QQuickItem *view = scene->addView(media->mp4File(), 4.0 / 3);
        MediaPlayer *player = PlayerScene::playerOf(view);
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        QTRY_COMPARE(screenSaver.active.size(), 1);
        QCOMPARE(screenSaver.inhibits.size(), 1);
        QCOMPARE(screenSaver.inhibits.first().at(1), QStringLiteral("Playing video"));

        // Paused (or, on a slow machine, at the clip's end): nothing plays.
        player->playOrPause();
        QTRY_VERIFY(!player->playing());
        QTRY_COMPARE(screenSaver.releases, QList<uint>{101});
        QVERIFY(screenSaver.active.isEmpty());
        delete view;
        QVERIFY(PlayerScene::waitForNoPlayers());
    }

    void oneInhibitForSeveralPlayersUntilTheLastGoes() {
        screenSaver.inhibits.clear();
        screenSaver.releases.clear();
        QQuickItem *first = scene->addView(media->mp4File(), 4.0 / 3);
        QQuickItem *second = scene->addView(media->mp4File(), 4.0 / 3);
        QVERIFY(PlayerScene::waitUntilPlaying(PlayerScene::playerOf(first)));
        QVERIFY(PlayerScene::waitUntilPlaying(PlayerScene::playerOf(second)));
        QTRY_COMPARE(screenSaver.active.size(), 1);
        delete first;
        delete second;
        QTRY_VERIFY(screenSaver.active.isEmpty());
        QCOMPARE(screenSaver.inhibits.size(), 1);
        QCOMPARE(screenSaver.releases.size(), 1);
        QVERIFY(PlayerScene::waitForNoPlayers());
    }
};

KORVANE_UI_TEST_MAIN(TestScreenAwake)
#include "tst_screen_awake.moc"
