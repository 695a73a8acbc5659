#include "demo_session.h"
#include "widgets/player/live_stream_watch.h"
#include "widgets/player/media_player.h"
#include "widgets/player/mpv_core.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace {

// Everything this process writes to stderr while it lives, for a look afterwards.
class StderrCapture {
public:
    StderrCapture() {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QByteArray text() {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

// The messages of a logging category, its debug ones too, while it lives; they go on to the
// test's output as well.
class DebugCapture {
public:
    explicit DebugCapture(const QString &category) {
        QLoggingCategory::setFilterRules(category + QStringLiteral(".debug=true"));
        s_messages.clear();
        s_passOn = qInstallMessageHandler(&DebugCapture::take);
    }
    ~DebugCapture() {
        qInstallMessageHandler(s_passOn);
        QLoggingCategory::setFilterRules({});
    }
    [[nodiscard]] QStringList messages() const { return s_messages; }

private:
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &message) {
        s_messages << message;
        s_passOn(type, context, message);
    }
    static inline QStringList s_messages;
    static inline QtMessageHandler s_passOn = nullptr;
};

} // namespace

// The single live stream page against the demo server while its stream goes wrong: cut off,
// frozen, or the server gone. The page heals without a click and shows a badge while it does.
class TestLiveHealing : public QObject, public DemoSession {
    Q_OBJECT

    // The fault control's `what`: "faults" (a fault to add, or all to clear), "sessions" (DELETE
    // revokes every sign-in).
    void control(const QByteArray &method, const QByteArray &fault = {},
                 const QString &what = QStringLiteral("faults")) {
        QNetworkRequest request(QUrl(server->baseUrl() + "__test/" + what));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = network.sendCustomRequest(request, method, fault);
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
    }

    // Opens the live page of the demo's camera of that stream type.
    QQuickItem *openCamera(const QString &streamType) {
        const QList<Monitor> monitors = awaitTask(api->getMonitors());
        const auto found = std::find_if(monitors.cbegin(), monitors.cend(), [&](const Monitor &m) {
            return m.streamType() == streamType;
        });
        if (found == monitors.cend())
            return nullptr;
        ui->openPage("LiveStreamScreenView", {{"monitor", QVariant::fromValue(*found)}});
        return ui->waitFor("liveStreamPlayer", 10000);
    }
    // The HLS camera: its every segment is a request of its own.
    QQuickItem *openHlsCamera() { return openCamera(QStringLiteral("hls")); }

    static MediaPlayer *playerOf(QQuickItem *view) {
        return qvariant_cast<MediaPlayer *>(view->property("player"));
    }
    static LiveStreamWatch *watchOf(QQuickItem *view) {
        return qvariant_cast<LiveStreamWatch *>(view->property("watch"));
    }

    // True once the picture moves on and the badge is gone.
    bool healed(QQuickItem *view, int timeoutMs) {
        MediaPlayer *player = playerOf(view);
        if (!QTest::qWaitFor([&] { return player->playing() && !watchOf(view)->reconnecting(); },
                             timeoutMs))
            return false;
        const double start = player->position();
        return QTest::qWaitFor([&] { return player->position() > start + 0.5; }, 10000) &&
               !ui->find("streamStateBadge");
    }

    // Mean brightness (0 to 255) of the left half of the view as the window shows it now, away
    // from the badge in its top right corner.
    double brightnessOf(QQuickItem *view) {
        const QImage image = ui->window()->grabWindow();
        const qreal scale = image.width() / qreal(ui->window()->width());
        QRectF rect = view->mapRectToScene(view->boundingRect());
        rect.setWidth(rect.width() / 2);
        const QRect area = QRectF(rect.topLeft() * scale, rect.size() * scale).toRect();
        double sum = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                sum += qGray(image.pixel(x, y));
        }
        return sum / (qsizetype(area.width()) * area.height());
    }

    void closePage() {
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("liveStreamPlayer"));
    }

private Q_SLOTS:
    void initTestCase() {
        startSignedIn({.cameras = 2, .window = {1000, 760}, .testControl = true});
    }

    void init() { control("DELETE"); }

    // The server drops every stream request for a while: the stream ends, each reopen fails,
    // and the delay between them grows; once the server answers again the picture returns.
    // Also: mpv's messages, which the player's debug messages quote, name the addresses it
    // failed to open without their session token.
    void cutStreamHealsWithGrowingDelays() {
        const DebugCapture debug(QStringLiteral("korvane.player"));
        QQuickItem *view = openHlsCamera();
        QVERIFY(view);
        QVERIFY(healed(view, 20000));
        QVERIFY(!ui->find("streamStateBadge"));

        control("POST", R"({"path":"hls*","cut":true})");
        LiveStreamWatch *watch = watchOf(view);
        QTRY_VERIFY_WITH_TIMEOUT(watch->reconnecting(), 20000);
        QVERIFY(ui->find("streamStateBadge"));
        QCOMPARE(watch->stateText(), QStringLiteral("Reconnecting…"));
        QTRY_VERIFY_WITH_TIMEOUT(watch->attempts() >= 3, 20000);
        QCOMPARE(watch->stateTip(), QStringLiteral("Attempt %1").arg(watch->attempts()));
        ui->screenshot("live-stream-reconnecting");

        control("DELETE");
        QVERIFY(healed(view, 30000));
        QCOMPARE(watch->attempts(), 0);
        closePage();
        const QString said = debug.messages().join(u'\n');
        QVERIFY(said.contains(QStringLiteral("Failed to open http")));
        QVERIFY(!said.contains(ui->app().session().api().authToken().value()));
    }

    // While the stream heals, the last picture stays, dimmed, under the badge: neither black nor
    // as bright as a playing stream.
    void healingStreamKeepsItsLastFrameDimmed_data() {
        QTest::addColumn<QString>("streamType");
        QTest::newRow("hls") << QStringLiteral("hls");
        QTest::newRow("mjpeg") << QStringLiteral("mjpeg");
    }
    void healingStreamKeepsItsLastFrameDimmed() {
        QFETCH(QString, streamType);
        QQuickItem *view = openCamera(streamType);
        QVERIFY(view);
        QVERIFY(healed(view, 20000));
        const double playing = brightnessOf(view);
        QVERIFY2(playing > 40, qPrintable(QString::number(playing)));

        control("POST", R"({"path":"*","cut":true,"endOpen":true})");
        LiveStreamWatch *watch = watchOf(view);
        // A reopen has failed: the player has let go of the old stream's video by now.
        QTRY_VERIFY_WITH_TIMEOUT(watch->attempts() >= 2, 30000);
        QVERIFY(ui->find("streamStateBadge"));
        const double healing = brightnessOf(view);
        ui->screenshot("live-stream-reconnecting-dimmed-" + streamType);
        QVERIFY2(
            healing > playing * 0.3 && healing < playing * 0.7,
            qPrintable(
                QStringLiteral("%1 while playing, %2 while healing").arg(playing).arg(healing)));

        control("DELETE");
        QVERIFY(healed(view, 30000));
        QTRY_VERIFY_WITH_TIMEOUT(brightnessOf(view) > playing * 0.8, 10000);
        closePage();
    }

    // The server keeps the connections open but sends nothing: the picture freezes, the page
    // notices after a few seconds and opens the stream again.
    // Also: the previous page's player has just shut down while this one plays, and the stream's
    // addresses (which hold the session token) still never reach stderr.
    void frozenStreamHeals() {
        StderrCapture stderrCapture;
        QQuickItem *view = openHlsCamera();
        QVERIFY(view);
        QVERIFY(healed(view, 20000));
        control("POST", R"({"path":"hls*","noAnswer":true})");
        QTRY_VERIFY_WITH_TIMEOUT(watchOf(view)->reconnecting(), 20000);
        QVERIFY(ui->find("streamStateBadge"));
        control("DELETE");
        QVERIFY(healed(view, 40000));
        closePage();
        QVERIFY(!stderrCapture.text().contains(ui->app().session().api().apiBase().toUtf8()));
    }

    // The server goes away with the page open and comes back with its sessions: the page
    // reconnects on its own, with the badge up meanwhile, and the picture returns.
    void serverRestartHeals() {
        QQuickItem *view = openHlsCamera();
        QVERIFY(view);
        QVERIFY(healed(view, 20000));
        LiveStreamWatch *watch = watchOf(view);
        // The server may be back before a poll would see the badge, so every state is looked at.
        bool sawBadge = false;
        QObject guard;
        connect(watch, &LiveStreamWatch::stateChanged, &guard,
                [&] { sawBadge |= watch->reconnecting() && ui->find("streamStateBadge"); });
        QVERIFY2(server->restart(), qPrintable(server->error()));
        QVERIFY(healed(view, 60000));
        QVERIFY(sawBadge);
        QCOMPARE(watch->attempts(), 0);
        closePage();
    }

    // A stream refused with 403 or 404 only keeps the page reconnecting: the sign-in stands.
    void refusedStreamKeepsReconnecting_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("403") << 403;
        QTest::newRow("404") << 404;
    }
    void refusedStreamKeepsReconnecting() {
        QFETCH(int, status);
        QQuickItem *view = openHlsCamera();
        QVERIFY(view);
        QVERIFY(healed(view, 20000));
        control("POST", QStringLiteral(R"({"path":"hls*","status":%1})").arg(status).toUtf8());
        LiveStreamWatch *watch = watchOf(view);
        QTRY_VERIFY_WITH_TIMEOUT(watch->attempts() >= 3, 40000);
        QVERIFY(ui->app().session().isLoggedIn());
        control("DELETE");
        QVERIFY(healed(view, 30000));
        closePage();
    }

    // The server forgets the sign-in while only the stream talks to it: the stream's 401 ends
    // the sign-in like any other request's, the players stop and the sign-in screen says why.
    // Last, as it signs out (and in again).
    void revokedSessionSignsOut() {
        QQuickItem *view = openHlsCamera();
        QVERIFY(view);
        QVERIFY(healed(view, 20000));
        control("DELETE", {}, QStringLiteral("sessions"));
        QVERIFY(ui->waitFor("loginScreen", 60000));
        QVERIFY(
            ui->waitForText("errorText", QStringLiteral("Session expired. Please sign in again.")));
        QTRY_COMPARE_WITH_TIMEOUT(MpvCore::liveCount(), 0, 30000);
        ui->screenshot("live-stream-session-expired");
        QVERIFY(ui->signIn(server->baseUrl(), server->mail(), server->password()));
        awaitTask(api->login(server->baseUrl(), server->mail(), server->password()));
    }
};

KORVANE_UI_TEST_MAIN(TestLiveHealing)
#include "tst_live_healing.moc"
