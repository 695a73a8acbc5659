// The app against the demo server over https, as a new user meets a recorder with a
// self-signed certificate: the sign-in asks before anything is sent, and once the certificate is
// trusted the socket, every live stream type, a recording with seeking, snapshots and timelapse
// stills all work. A server the system trusts needs no question. Then an impostor takes the
// address: no stream of any type sends it a request, the player says why, the shell says so once.

#include "await.h"
#include "demo_server_process.h"
#include "player_scene.h"
#include "screens/recordings/timelapse_screen.h"
#include "services/app_logger.h"
#include "services/certificate_review.h"
#include "services/korvane_api.h"
#include "test_certificates.h"
#include "test_http_server.h"
#include "ui_driver.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <optional>

class TestHttpsEndToEnd : public QObject {
    Q_OBJECT

    std::optional<TestCertificates> certificates;
    std::optional<DemoServerProcess> server;
    std::optional<UiDriver> ui;
    QList<Monitor> monitors;

    [[nodiscard]] KorvaneApi &api() { return ui->app().session().api(); }
    [[nodiscard]] Monitor monitorOfType(const QString &type) const {
        for (const Monitor &monitor : monitors) {
            if (monitor.streamType() == type)
                return monitor;
        }
        return {};
    }
    void signIn(const DemoServerProcess &demo) {
        ui->focusAndType("endpointInput", demo.baseUrl());
        ui->focusAndType("mailInput", demo.mail());
        ui->focusAndType("passwordInput", demo.password());
        ui->press(Qt::Key_Return);
    }
    MediaPlayer *openLive(const QString &type) {
        const Monitor monitor = monitorOfType(type);
        if (monitor.mid().isEmpty() ||
            !ui->openPage("LiveStreamScreenView", {{"monitor", QVariant::fromValue(monitor)}}))
            return nullptr;
        QQuickItem *view = ui->waitFor("liveStreamPlayer");
        return view ? PlayerScene::playerOf(view) : nullptr;
    }
    void closePage() {
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("pageBackButton"));
    }
    [[nodiscard]] bool logHolds(const QString &start) {
        const auto records = ui->app().logger().records();
        return std::any_of(records.cbegin(), records.cend(),
                           [&](const AppLogRecord &r) { return r.message.startsWith(start); });
    }
    // The address of `demo` answered by an impostor presenting another certificate: no live
    // stream of any type reaches it, each player says why, and the shell says so once.
    void verifyNoStreamReachesAnImpostorOf(DemoServerProcess &demo, const QString &shot) {
        const auto files = certificates->selfSigned(shot);
        const quint16 port = demo.port();
        QSignalSpy said(&ui->app().session(), &Session::certificateRefused);
        demo.stop();
        TestHttpServer impostor(files.serverConfiguration(), port);
        for (const char *type : {"hls", "mjpeg", "flv", "mp4", "h264"}) {
            MediaPlayer *player = openLive(QString::fromLatin1(type));
            QVERIFY2(player, type);
            QVERIFY2(ui->waitFor("certificateRefusal", 20000), type);
            QVERIFY(!player->playing());
            if (qstrcmp(type, "hls") == 0)
                ui->screenshot(shot);
            closePage();
        }
        QVERIFY(impostor.handshakes() > 0);
        QVERIFY(impostor.requests().isEmpty());
        QCOMPARE(said.size(), 1);
        QVERIFY(
            said.at(0).at(0).toString().contains(QStringLiteral("https://127.0.0.1:%1").arg(port)));
    }

private Q_SLOTS:
    void initTestCase() {
        certificates.emplace();
        QVERIFY2(certificates->error().isEmpty(), qPrintable(certificates->error()));
        server.emplace(5, false, true); // the first five cameras have one stream type each
        QVERIFY2(server->start(), qPrintable(server->error()));
        QVERIFY(server->baseUrl().startsWith("https://"));
        ui.emplace();
        ui->resize(1100, 860);
    }

    void firstContactIsTrustedInTheDialog() {
        signIn(*server);
        QVERIFY(ui->waitFor("certificateDialog", 10000));
        QCOMPARE(UiDriver::textOf(ui->find("certificate SHA-256 fingerprint")),
                 server->certificateFingerprint());
        ui->click("certificateTrust");
        QVERIFY(ui->waitFor("homeScreen", 10000));
        QTRY_VERIFY_WITH_TIMEOUT(logHolds("Socket authenticated"), 10000);
        monitors = awaitTask(api().getMonitors());
        QCOMPARE(monitors.size(), 5);
        // Snapshots come through the QML engine's own network managers.
        QQuickItem *snapshot = ui->waitFor("monitorCard_" + monitors.first().mid(), 10000);
        QVERIFY(snapshot);
        QTRY_VERIFY_WITH_TIMEOUT(
            ui->find("snapshot") && ui->find("snapshot")->property("showing").toBool(), 10000);
        ui->screenshot("https-monitors");
    }

    void everyStreamTypePlays_data() {
        QTest::addColumn<QString>("type");
        for (const char *type : {"hls", "mjpeg", "flv", "mp4", "h264"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }
    void everyStreamTypePlays() {
        QFETCH(QString, type);
        MediaPlayer *player = openLive(type);
        QVERIFY(player);
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        QVERIFY(!ui->find("certificateRefusal"));
        closePage();
    }

    void recordingPlaysAndSeeks() {
        const Monitor monitor = monitors.first();
        const auto videos =
            awaitTask(api().getVideos(monitor.mid(), QDate::currentDate().addDays(-1)));
        QVERIFY(!videos.isEmpty());
        QVERIFY(ui->openPage("PlayerScreenView", {{"title", monitor.name()},
                                                  {"recording", QVariant::fromValue(videos[0])}}));
        MediaPlayer *player = PlayerScene::playerOf(ui->waitFor("recordingPlayer"));
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        QTRY_VERIFY(player->duration() > 10);
        player->seek(player->duration() * 0.7);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > player->duration() * 0.6, 10000);
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        closePage();
    }

    void timelapseStillsLoad() {
        const Monitor monitor = monitors.first();
        QVERIFY(ui->openPage("TimelapseScreenView", {{"monitor", QVariant::fromValue(monitor)}}));
        auto *timelapse = ui->waitFor("timelapseScreen")->findChild<TimelapseScreen *>();
        timelapse->dayChoice()->setDay(QDate::currentDate().addDays(-1));
        QTRY_VERIFY_WITH_TIMEOUT(ui->find("frameCell_0"), 10000);
        const auto loaded = [&] {
            for (QQuickItem *item : ui->find("frameCell_0")->findChildren<QQuickItem *>()) {
                if (item->inherits("QQuickImage") && item->property("status").toInt() == 1)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 10000);
        ui->screenshot("https-timelapse");
        closePage();
    }

    void impostorOfAPinnedServerGetsNoRequest() {
        verifyNoStreamReachesAnImpostorOf(*server, "https-impostor-of-pinned");
    }

    // A certificate the system trusts (here its issuer is added for this process, as the
    // system's store would have it) signs in without a question, and its impostor gets nothing.
    void systemTrustedServerNeedsNoDialog() {
        ui->app().session().logout();
        DemoServerProcess trusted(5, false, true);
        QVERIFY2(trusted.start(), qPrintable(trusted.error()));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(trusted.certificateFile());
        QSslConfiguration::setDefaultConfiguration(tls);

        QVERIFY(ui->waitFor("loginScreen"));
        signIn(trusted);
        QVERIFY(ui->waitFor("homeScreen", 10000));
        QVERIFY(!ui->find("certificateDialog"));
        monitors = awaitTask(api().getMonitors());
        MediaPlayer *player = openLive("hls");
        QVERIFY(player);
        QVERIFY(PlayerScene::waitUntilPlaying(player));
        closePage();

        verifyNoStreamReachesAnImpostorOf(trusted, "https-impostor-of-trusted");
        TestCertificates::untrust();
    }
};

KORVANE_UI_TEST_MAIN(TestHttpsEndToEnd)
#include "tst_https_end_to_end.moc"
