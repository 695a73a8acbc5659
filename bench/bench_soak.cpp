// A day on the wall, compressed: 16 live streams of the demo server in the real Live View (4x4)
// while the server's fault control cycles through what goes wrong in a control room: the streams
// cut off and back, a server restart, the real-time socket dropped, slow answers, the sign-in
// revoked (a stream refused with 401: the app signs out, the bench signs in again), a monitor
// that goes away and comes back. Prints, per fault, how long each tile took to show new frames
// after its stream came back, and over the run resident memory, threads, open files, log lines
// and tiles that froze while their stream was up, each goal with met / not met.
// Run it under a display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench_soak [--long | --seconds N]
// With --cycles N [--tiles T] it only signs in, fills T tiles (16), signs out, N times, and prints
// the memory and live objects after each sign-out (see soak_cycles.h).
// Short form 3 minutes, --long 20 minutes. The app runs in a child process ("--soak-app"), so a
// crash is seen and its figures are its own; it reports its tiles' frame counts 4 times a second.
#include "app/app_runtime.h"
#include "demo_server_process.h"
#include "live_grid_fill.h"
#include "object_census.h"
#include "process_stats.h"
#include "services/app_logger.h"
#include "services/session.h"
#include "soak_cycles.h"
#include "widgets/player/live_stream_watch.h"
#include "widgets/player/player_surface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQuickItem>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numeric>
#include <unistd.h>
#include <vector>

namespace {

constexpr int tileCount = 16;
constexpr qint64 frozenMs = 2000; // a tile whose stream is up shows a new frame at least this often
constexpr qint64 backGoalMs = 10000; // a tile shows new frames this soon after its stream is back
constexpr qint64 backPatienceMs = 45000;
const QString appOption = QStringLiteral("--soak-app");

// ---- The app's side (child process) ----

std::atomic<qint64> qtMessages{0};
QtMessageHandler previousHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    ++qtMessages;
    previousHandler(type, context, text);
}

class SoakApp {
public:
    SoakApp(const QStringList &arguments)
        : m_base(arguments.value(2)), m_mail(arguments.value(3)), m_password(arguments.value(4)) {
        m_ui.resize(1600, 1000);
        QObject::connect(&m_ui.app().logger(), &AppLogger::changed, [this] { ++m_logLines; });
        QObject::connect(&m_report, &QTimer::timeout, [this] { report(); });
        m_report.start(250);
    }

    bool start() {
        if (!m_ui.signIn(m_base, m_mail, m_password))
            return false;
        fill();
        QObject::connect(&m_ui.app().session(), &Session::changed, [this] {
            if (!m_ui.app().session().isLoggedIn())
                QTimer::singleShot(0, [this] { signInAgain(); });
        });
        return true;
    }

private:
    void signInAgain() {
        std::printf("signed-out\n");
        m_tiles.clear();
        if (!m_ui.signIn(m_base, m_mail, m_password)) {
            std::printf("sign-in-failed\n");
            return;
        }
        fill();
    }

    // The grid 4x4 with the first 16 active cameras that have a live stream.
    void fill() {
        m_tiles.clear();
        const std::vector<QQuickItem *> views = fillLiveGrid(m_ui, tileCount);
        for (int i = 0; i < tileCount; ++i) {
            QQuickItem *view = views[i];
            auto *surface = view ? view->findChild<PlayerSurface *>() : nullptr;
            auto *watch =
                view ? qvariant_cast<LiveStreamWatch *>(view->property("watch")) : nullptr;
            m_tiles.push_back({surface, watch ? watch->attempts() : 0, watch});
            if (watch) {
                QObject::connect(watch, &LiveStreamWatch::stateChanged, surface, [this, i] {
                    Tile &tile = m_tiles[i];
                    if (tile.watch->attempts() > tile.attempts)
                        ++m_reopens;
                    tile.attempts = tile.watch->attempts();
                });
            }
            std::printf("tile %d %s\n", i,
                        view ? qPrintable(view->property("url").toString()) : "-");
        }
        std::printf("filled\n");
    }

    void report() {
        QString line = QStringLiteral("frames");
        for (const Tile &tile : m_tiles)
            line += u' ' + QString::number(tile.surface ? tile.surface->framesShown() : -1);
        std::printf("%s\nlog %lld %lld %lld\n", qPrintable(line), m_logLines, qtMessages.load(),
                    m_reopens);
    }

    struct Tile {
        PlayerSurface *surface;
        int attempts;
        LiveStreamWatch *watch;
    };

    QString m_base, m_mail, m_password;
    UiDriver m_ui;
    QTimer m_report;
    std::vector<Tile> m_tiles;
    qint64 m_logLines = 0;
    qint64 m_reopens = 0;
};

int runApp(const QStringList &arguments) {
    previousHandler = qInstallMessageHandler(countingHandler);
    SoakApp app(arguments);
    if (!app.start()) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    // Ends when the bench closes this process's input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}

// ---- The bench's side ----

struct Sample {
    double residentMiB = 0;
    int threads = 0;
    int files = 0;
};

// What the bench knows of one tile from the app's reports.
struct TileState {
    qint64 frames = -1;
    qint64 changedAt = 0;
    bool disturbed = false; // its stream is cut, refused or slowed on purpose
    qint64 backAt = -1;     // its stream came back then and no new frame has shown since
    bool frozen = false;    // in a frozen spell now
    QString address;
};

struct FaultResult {
    QString name;
    std::vector<double> backSeconds; // per tile that was disturbed; < 0: never back
};

class Soak {
public:
    Soak(DemoServerProcess &server, qint64 durationMs)
        : m_server(server), m_durationMs(durationMs) {
        m_tiles.resize(tileCount);
        m_clock.start();
    }

    int run() {
        m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_app, &QProcess::readyReadStandardOutput, [this] { readApp(); });
        m_app.start(QCoreApplication::applicationFilePath(),
                    {appOption, m_server.baseUrl(), m_server.mail(), m_server.password()});
        if (!waitUntil([this] { return m_fills > 0 && allShowing(); }, 120000)) {
            std::fprintf(stderr, "the grid did not play\n");
            return 1;
        }
        const qint64 warmUpMs = std::min<qint64>(60000, m_durationMs / 6);
        pause(warmUpMs);
        const qint64 warmAt = m_clock.elapsed();
        const Sample warm = sample();
        const qint64 logAtWarm = m_logLines;
        const std::vector<std::function<void()>> faults{
            [this] { streamsCut(); },  [this] { socketDropped(); }, [this] { slowAnswers(); },
            [this] { monitorGone(); }, [this] { serverRestart(); }, [this] { sessionRevoked(); },
        };
        constexpr qint64 roomForAFaultMs = 45000;
        for (size_t next = 0;
             crashed() == false && m_clock.elapsed() + roomForAFaultMs < m_durationMs; ++next)
            faults[next % faults.size()]();
        if (!crashed())
            pause(std::max<qint64>(5000, m_durationMs - m_clock.elapsed()));
        const Sample end = sample();
        const qint64 endAt = m_clock.elapsed();
        const bool crash = crashed();
        m_app.closeWriteChannel();
        const bool exited = m_app.waitForFinished(30000) &&
                            m_app.exitStatus() == QProcess::NormalExit && m_app.exitCode() == 0;
        if (!exited)
            m_app.kill();
        print(warm, end, warmAt, endAt, logAtWarm, crash || !exited);
        return 0;
    }

private:
    // ---- faults ----

    void streamsCut() {
        disturb(QStringLiteral("streams cut for 8 s"), allTiles(), [this](const auto &back) {
            for (const char *type : {"hls", "flv", "mp4", "mjpeg"})
                control("POST", "faults",
                        QStringLiteral(R"({"path":"%1*","cut":true,"endOpen":true})").arg(type));
            pause(8000);
            control("DELETE", "faults");
            back();
        });
    }

    void socketDropped() {
        // No stream is touched: no tile may freeze.
        disturb(QStringLiteral("real-time socket dropped"), {}, [this](const auto &back) {
            control("DELETE", "sockets");
            pause(3000);
            back();
        });
    }

    void slowAnswers() {
        disturb(QStringLiteral("every answer 2 s late for 15 s"), allTiles(),
                [this](const auto &back) {
                    control("POST", "faults", QStringLiteral(R"({"path":"*","delayMs":2000})"));
                    pause(15000);
                    control("DELETE", "faults");
                    back();
                });
    }

    void monitorGone() {
        const int tile = int(m_round++ % tileCount);
        const QString path = faultPathOf(m_tiles[tile].address);
        disturb(QStringLiteral("a monitor gone for 15 s (tile %1)").arg(tile), {tile},
                [&](const auto &back) {
                    control(
                        "POST", "faults",
                        QStringLiteral(R"({"path":"%1","status":404,"endOpen":true})").arg(path));
                    pause(15000);
                    control("DELETE", "faults");
                    back();
                });
    }

    void serverRestart() {
        disturb(QStringLiteral("server restart"), allTiles(), [this](const auto &back) {
            // The streams are back once the server listens again, before it says it is ready.
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, m_server.port());
                if (probe.waitForConnected(50))
                    back();
            });
            poll.start(100); // its first turn comes once the old server has stopped
            if (!m_server.restart())
                std::fprintf(stderr, "demo server restart: %s\n", qPrintable(m_server.error()));
        });
    }

    void sessionRevoked() {
        disturb(QStringLiteral("sign-in revoked (401), signed in again"), allTiles(),
                [this](const auto &back) {
                    const int fills = m_fills;
                    const qint64 revokedAt = m_clock.elapsed();
                    control("DELETE", "sessions");
                    if (!waitUntil([this] { return m_signedOut; }, 60000))
                        std::printf("  the app did not sign out within 60 s\n");
                    else
                        m_signOutSeconds.push_back(double(m_signedOutAt - revokedAt) / 1000);
                    m_signedOut = false;
                    if (!waitUntil([&] { return m_fills > fills; }, 90000))
                        std::printf("  the grid was not filled again within 90 s\n");
                    back();
                });
    }

    // Marks the tiles disturbed and runs the fault, which calls back() the moment their streams
    // are back (or returns then); waits for each tile's next frame, then a quiet while in which no
    // tile may freeze.
    void disturb(const QString &name, const std::vector<int> &tiles,
                 const std::function<void(const std::function<void()> &back)> &fault) {
        FaultResult result{name, std::vector<double>(tiles.size(), -1)};
        m_current = &result;
        m_currentTiles = tiles;
        for (int tile : tiles)
            m_tiles[tile].disturbed = true;
        bool isBack = false;
        const std::function<void()> back = [&] {
            if (std::exchange(isBack, true))
                return;
            const qint64 now = m_clock.elapsed();
            for (int tile : tiles) {
                m_tiles[tile].disturbed = false;
                m_tiles[tile].backAt = now;
                m_tiles[tile].frozen = false;
            }
        };
        fault(back);
        back(); // when the fault did not say
        waitUntil(
            [&] {
                return std::all_of(tiles.begin(), tiles.end(),
                                   [&](int t) { return m_tiles[t].backAt < 0; });
            },
            backPatienceMs);
        for (int tile : tiles)
            m_tiles[tile].backAt = -1; // not back in time: counted as such, watched from now
        m_current = nullptr;
        pause(5000);
        printFault(result);
        m_results.push_back(result);
    }

    // ---- the app's reports ----

    void readApp() {
        while (m_app.canReadLine()) {
            const QString line = QString::fromUtf8(m_app.readLine()).trimmed();
            const QStringList words = line.split(u' ');
            if (words.first() == QStringLiteral("frames"))
                framesCame(words.mid(1));
            else if (words.first() == QStringLiteral("log") && words.size() == 4) {
                m_logLines = words[1].toLongLong();
                m_qtLines = words[2].toLongLong();
                m_reopens = words[3].toLongLong();
            } else if (words.first() == QStringLiteral("tile") && words.size() == 3)
                m_tiles[words[1].toInt()].address = words[2];
            else if (line == QStringLiteral("filled"))
                ++m_fills;
            else if (line == QStringLiteral("signed-out")) {
                m_signedOut = true;
                m_signedOutAt = m_clock.elapsed();
            }
        }
    }

    void framesCame(const QStringList &counts) {
        const qint64 now = m_clock.elapsed();
        for (int i = 0; i < tileCount; ++i) {
            TileState &tile = m_tiles[i];
            const qint64 frames = counts.value(i, QStringLiteral("-1")).toLongLong();
            if (frames != tile.frames) {
                const bool shows = frames > tile.frames && tile.frames >= 0;
                tile.frames = frames;
                tile.changedAt = now;
                tile.frozen = false;
                if (tile.backAt >= 0 && shows) {
                    recordBack(i, double(now - tile.backAt) / 1000);
                    tile.backAt = -1;
                }
                continue;
            }
            if (!tile.disturbed && tile.backAt < 0 && !tile.frozen && m_fills > 0 &&
                now - tile.changedAt > frozenMs) {
                tile.frozen = true;
                ++m_frozenSpells;
                std::printf(
                    "  tile %d (%s) frozen (no new frame for %.0f s, stream up) at %.0f s\n", i,
                    qPrintable(faultPathOf(tile.address)), double(frozenMs) / 1000,
                    double(now) / 1000);
            }
        }
    }

    void recordBack(int tile, double seconds) {
        if (!m_current)
            return;
        const auto at = std::find(m_currentTiles.begin(), m_currentTiles.end(), tile);
        if (at != m_currentTiles.end())
            m_current->backSeconds[at - m_currentTiles.begin()] = seconds;
    }

    // ---- helpers ----

    [[nodiscard]] bool allShowing() const {
        const qint64 now = m_clock.elapsed();
        return std::all_of(m_tiles.begin(), m_tiles.end(), [now](const TileState &tile) {
            return tile.frames > 0 && now - tile.changedAt < 500;
        });
    }

    [[nodiscard]] bool crashed() const { return m_app.state() == QProcess::NotRunning; }

    [[nodiscard]] static std::vector<int> allTiles() {
        std::vector<int> tiles(tileCount);
        std::iota(tiles.begin(), tiles.end(), 0);
        return tiles;
    }

    // The fault control's path of a tile's stream: the address below the base, without the token;
    // an HLS playlist's whole folder (its segments too).
    [[nodiscard]] QString faultPathOf(const QString &address) const {
        QString below = address.mid(m_server.baseUrl().size()).section(u'/', 1);
        if (below.endsWith(QStringLiteral(".m3u8")))
            below = below.section(u'/', 0, -2) + QStringLiteral("/*");
        return below;
    }

    void control(const QByteArray &method, const QString &what, const QString &body = {}) {
        QNetworkRequest request(QUrl(m_server.baseUrl() + QStringLiteral("__test/") + what));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, body.toUtf8());
        waitUntil([reply] { return reply->isFinished(); }, 10000);
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            std::fprintf(stderr, "fault control %s %s: %s\n", method.constData(), qPrintable(what),
                         qPrintable(reply->errorString()));
        reply->deleteLater();
    }

    bool waitUntil(const std::function<bool()> &condition, int timeoutMs) {
        return QTest::qWaitFor([&] { return condition() || crashed(); }, timeoutMs) && !crashed();
    }

    void pause(qint64 ms) {
        QElapsedTimer timer;
        timer.start();
        QTest::qWaitFor([&] { return crashed() || timer.elapsed() >= ms; }, int(ms) + 1000);
    }

    [[nodiscard]] Sample sample() const {
        const QString pid = QString::number(m_app.processId());
        return {residentMiB(pid), threadCount(pid), openFileCount(pid)};
    }

    // ---- report ----

    static void printFault(const FaultResult &result) {
        std::printf("fault: %s\n", qPrintable(result.name));
        if (result.backSeconds.empty()) {
            std::printf("  no stream touched\n");
            return;
        }
        std::printf("  tiles back after (s):");
        for (double seconds : result.backSeconds) {
            if (seconds < 0)
                std::printf(" never");
            else
                std::printf(" %.1f", seconds);
        }
        std::printf("\n");
    }

    void print(const Sample &warm, const Sample &end, qint64 warmAt, qint64 endAt, qint64 logAtWarm,
               bool crash) const {
        const double hours = double(endAt - warmAt) / 3600000;
        const double growthPerHour =
            warm.residentMiB > 0 && hours > 0
                ? (end.residentMiB - warm.residentMiB) / warm.residentMiB * 100 / hours
                : 0;
        const double minutes = double(endAt - warmAt) / 60000;
        const double logPerMinute = minutes > 0 ? double(m_logLines - logAtWarm) / minutes : 0;
        double slowest = 0;
        int neverBack = 0;
        for (const FaultResult &result : m_results) {
            for (double seconds : result.backSeconds) {
                if (seconds < 0)
                    ++neverBack;
                slowest = std::max(slowest, seconds);
            }
        }
        const auto flat = [](int from, int to) { return to <= from + std::max(2, from / 20); };
        const auto verdict = [](bool met) { return met ? "met" : "NOT MET"; };
        std::printf("\nover the run (%.1f min after a warm-up of %.0f s, %zu faults)\n",
                    double(endAt) / 60000, double(warmAt) / 1000, m_results.size());
        std::printf("  resident memory   %.1f MiB after warm-up, %.1f MiB at the end: %+.1f %% per "
                    "hour\n",
                    warm.residentMiB, end.residentMiB, growthPerHour);
        std::printf("  threads           %d after warm-up, %d at the end\n", warm.threads,
                    end.threads);
        std::printf("  open files        %d after warm-up, %d at the end\n", warm.files, end.files);
        std::printf("  log lines         %.1f a minute in the app's log (%lld in all), %lld Qt "
                    "messages, %lld stream reopens\n",
                    logPerMinute, m_logLines, m_qtLines, m_reopens);
        for (double seconds : m_signOutSeconds)
            std::printf("  signed out %.1f s after the sign-in was revoked\n", seconds);
        std::printf("  frozen tiles      %d spells of %.0f s without a new frame, stream up\n",
                    m_frozenSpells, double(frozenMs) / 1000);
        std::printf("goals\n");
        std::printf(
            "  every tile back within %.0f s of its stream (slowest %.1f s, %d never): %s\n",
            double(backGoalMs) / 1000, slowest, neverBack,
            verdict(neverBack == 0 && slowest <= double(backGoalMs) / 1000));
        std::printf("  no tile frozen while its stream is up: %s\n", verdict(m_frozenSpells == 0));
        std::printf("  memory growth <= 5 %% per hour after warm-up: %s\n",
                    verdict(growthPerHour <= 5));
        std::printf("  threads flat: %s\n", verdict(flat(warm.threads, end.threads)));
        std::printf("  open files flat: %s\n", verdict(flat(warm.files, end.files)));
        // A line per frame would be thousands a minute, a line per retry hundreds.
        std::printf("  log lines bounded (<= 30 a minute, fewer than reopens): %s\n",
                    verdict(logPerMinute <= 30 && (m_reopens < 30 || m_logLines < m_reopens)));
        std::printf("  no crash: %s\n", verdict(!crash));
    }

    DemoServerProcess &m_server;
    qint64 m_durationMs;
    QElapsedTimer m_clock;
    QProcess m_app;
    QNetworkAccessManager m_network;
    std::vector<TileState> m_tiles;
    std::vector<FaultResult> m_results;
    FaultResult *m_current = nullptr;
    std::vector<int> m_currentTiles;
    std::vector<double> m_signOutSeconds;
    size_t m_round = 0;
    int m_fills = 0;
    bool m_signedOut = false;
    qint64 m_signedOutAt = 0;
    qint64 m_logLines = 0, m_qtLines = 0, m_reopens = 0;
    int m_frozenSpells = 0;
};

// The number after `option` on the command line, else `fallback`.
int optionValue(int argc, char *argv[], const char *option, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return std::atoi(argv[i + 1]);
    }
    return fallback;
}

} // namespace

int main(int argc, char *argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int cycles = optionValue(argc, argv, "--cycles", 0);
    if (cycles > 0)
        ObjectCensus::install();
    UiDriver::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == appOption)
        return runApp(arguments);

    const qint64 seconds =
        std::max(60, optionValue(argc, argv, "--seconds",
                                 arguments.contains(QStringLiteral("--long")) ? 1200 : 180));
    // More than 16 of them active with a live stream.
    DemoServerProcess server(32, true);
    if (!server.start()) {
        std::fprintf(stderr, "demo server: %s\n", qPrintable(server.error()));
        return 1;
    }
    if (cycles > 0) {
        const int tiles = std::clamp(optionValue(argc, argv, "--tiles", tileCount), 0, tileCount);
        std::printf("%d sign-in cycles with %d tiles of the demo server in Live View\n", cycles,
                    tiles);
        return runSignInCycles(server, cycles, tiles);
    }
    std::printf("%d live streams of the demo server in Live View, 4x4, window 1600x1000, for "
                "%lld s, faults in turn\n",
                tileCount, seconds);
    Soak soak(server, seconds * 1000);
    return soak.run();
}
