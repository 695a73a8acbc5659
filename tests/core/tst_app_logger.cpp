/*
 * Tests the in-memory log: a bounded list of records, newest first, that signals each write and
 * clear and hands out lists which later writes leave alone. Each test makes its own AppLogger, so
 * no records carry over.
 */
#include "services/app_logger.h"

#include <QSignalSpy>
#include <QTest>

class TestAppLogger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsTheNewestThousand() {
        AppLogger logger;
        for (int i = 1; i <= 1001; ++i)
            logger.info(QStringLiteral("line %1").arg(i));
        const auto records = logger.records();
        QCOMPARE(records.size(), 1000);
        QCOMPARE(records.first().message, QStringLiteral("line 1001"));
        QCOMPARE(records.last().message, QStringLiteral("line 2"));
    }

    void levelsAndNotifications() {
        AppLogger logger;
        QSignalSpy changed(&logger, &AppLogger::changed);
        logger.info(QStringLiteral("i"));
        logger.warn(QStringLiteral("w"));
        logger.error(QStringLiteral("e"));
        QCOMPARE(changed.size(), 3);
        const auto records = logger.records();
        QCOMPARE(records[0].level, AppLogLevel::Error);
        QCOMPARE(records[1].level, AppLogLevel::Warn);
        QCOMPARE(records[2].level, AppLogLevel::Info);
        // Index 2 is the oldest record; equality is allowed because both calls can fall within one
        // millisecond.
        QVERIFY(records[2].time <= records[0].time);
        QCOMPARE(records[0].time.timeSpec(), Qt::LocalTime);
    }

    void snapshotsDoNotChange() {
        AppLogger logger;
        logger.info(QStringLiteral("first"));
        const auto snapshot = logger.records();
        logger.info(QStringLiteral("second"));
        logger.clear();
        // Neither the later line nor the clear reaches the list taken earlier.
        QCOMPARE(snapshot.size(), 1);
        QCOMPARE(snapshot.first().message, QStringLiteral("first"));
    }

    void clearingAnEmptyLogStillNotifies() {
        AppLogger logger;
        QVERIFY(logger.records().isEmpty());
        QSignalSpy changed(&logger, &AppLogger::changed);
        logger.clear();
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAppLogger)
#include "tst_app_logger.moc"
