// 200 disconnect/reconnect cycles, half by the client and half by the server dropping the
// transport: no growth in file descriptors, timers, WebSockets or memory.

#include "resident_size.h"
#include "services/certificate_trust.h"
#include "services/korvane_socket.h"
#include "socket_fixture.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWebSocket>

namespace {

struct Footprint {
    qsizetype fileDescriptors = 0;
    qsizetype timers = 0;
    qsizetype webSockets = 0;
    qint64 residentKb = 0;
};

qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

Footprint footprint(const QObject &socket) {
    // Released connections go at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System).size(),
            socket.findChildren<QTimer *>().size(), socket.findChildren<QWebSocket *>().size(),
            residentKb()};
}

} // namespace

class TestSocketSoak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reconnectCyclesLeaveNothingBehind() {
        SocketServer server;
        QVERIFY(server.start());
        AppLogger logger;
        CertificateTrust trust;
        KorvaneSocket socket(logger, trust);
        socket.setOptions(fastSocketOptions());
        const auto connectOnce = [&] {
            socket.connect(QLatin1String(testToken), server.baseUrl(), QStringLiteral("grp"),
                           QStringLiteral("u1"));
        };
        // One cycle: the connection goes away and comes back with a new init.
        const auto cycle = [&](int n) {
            if (n % 2 == 0) {
                socket.disconnect();
                connectOnce();
            } else {
                server.command({{"drop", true}});
            }
            const bool reconnected =
                server.waitUntil([&] { return !server.received("f").isEmpty(); });
            server.clearReports();
            logger.clear();
            return reconnected;
        };

        connectOnce();
        QTRY_VERIFY(!server.received("f").isEmpty());
        server.clearReports();
        for (int n = 0; n < 20; ++n) // warm-up
            QVERIFY(cycle(n));
        const Footprint before = footprint(socket);

        constexpr int cycles = 200;
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < cycles; ++n)
            QVERIFY2(cycle(n), qPrintable(QStringLiteral("cycle %1").arg(n)));
        const qint64 elapsedMs = clock.elapsed();
        QTest::qWait(200); // lets the last closed transports go
        const Footprint after = footprint(socket);

        qInfo("%d cycles in %lld ms; fds %lld -> %lld, timers %lld -> %lld, websockets %lld -> "
              "%lld, RSS %lld kB -> %lld kB",
              cycles, elapsedMs, qlonglong(before.fileDescriptors),
              qlonglong(after.fileDescriptors), qlonglong(before.timers), qlonglong(after.timers),
              qlonglong(before.webSockets), qlonglong(after.webSockets), before.residentKb,
              after.residentKb);
        QCOMPARE(after.fileDescriptors, before.fileDescriptors);
        QCOMPARE(after.timers, before.timers);
        QCOMPARE(after.webSockets, before.webSockets);
        QCOMPARE(after.webSockets, 1);
        // Allocator noise stays in the tens of kB; a leak of a few kB per cycle would not.
        if (residentSizeTells)
            QVERIFY(after.residentKb - before.residentKb < 1024);
        QCOMPARE(server.clientCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSocketSoak)
#include "tst_socket_soak.moc"
