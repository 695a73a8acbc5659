/*
 * Checks two rules of the Monitors screen as plain function calls, without a window or a server:
 * the colour that a status word gives the card, and the number of columns for a width. Both tests
 * are tables, with one row for each input and its expected result.
 */
#include "screens/monitors/monitors_tab.h"
#include "theme/status_colors.h"

#include <QGuiApplication>
#include <QTest>

class TestMonitorsRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusColor_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        const QColor red = QColor::fromRgba(0xFFFF5252);
        const QColor green = QColor::fromRgba(0xFF4CAF50);
        const QColor orange = QColor::fromRgba(0xFFFFAB40);
        const QColor outline(0x77, 0x76, 0x80);
        QTest::newRow("recording") << "recording" << red;
        QTest::newRow("Recording") << "Recording" << red;
        QTest::newRow("RECORDING") << "RECORDING" << red;
        QTest::newRow("watching") << "watching" << green;
        QTest::newRow("Started") << "Started" << green;
        QTest::newRow("idle") << "idle" << orange;
        QTest::newRow("empty") << "" << outline;
        QTest::newRow("stopped") << "stopped" << outline;
        // Case is ignored but blanks are not trimmed, so this is not "idle" and gets the fallback
        // colour.
        QTest::newRow("blank around") << " idle " << outline;
    }
    void statusColor() {
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        QCOMPARE(cardStatusColor(MonitorStatus::kindOf(status), QColor(0x77, 0x76, 0x80)), colour);
    }

    // The rows fit one column for each full 340 px, held between 1 and 4: 1019 / 340 is just under
    // 3 and gives 2, while 1700 / 340 is 5 and stays at 4.
    void columns_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("none") << 0.0 << 1;
        QTest::newRow("339") << 339.0 << 1;
        QTest::newRow("340") << 340.0 << 1;
        QTest::newRow("679.9") << 679.9 << 1;
        QTest::newRow("680") << 680.0 << 2;
        QTest::newRow("1019") << 1019.0 << 2;
        QTest::newRow("1020") << 1020.0 << 3;
        QTest::newRow("1360") << 1360.0 << 4;
        QTest::newRow("1700") << 1700.0 << 4;
        QTest::newRow("5000") << 5000.0 << 4;
    }
    void columns() {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QCOMPARE(MonitorsTab::columnsFor(width), columns);
    }
};

QTEST_GUILESS_MAIN(TestMonitorsRules)
#include "tst_monitors_rules.moc"
