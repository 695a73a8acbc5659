// The app on a scene graph that does not draw with OpenGL (a desktop that forces Qt Quick's
// software renderer): it still starts, and its log says once why no video will show.
#include "ui_driver.h"

#include <QGuiApplication>
#include <QTest>

class TestGraphicsCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void softwareRendererIsReportedOnce() {
        UiDriver ui;
        QVERIFY(ui.waitFor(QStringLiteral("loginScreen")));
        int reports = 0;
        for (const AppLogRecord &record : ui.app().logger().records()) {
            if (record.message.startsWith(QLatin1String("Video cannot be shown"))) {
                ++reports;
                QCOMPARE(record.level, AppLogLevel::Error);
            }
        }
        QCOMPARE(reports, 1);
    }
};

int main(int argc, char *argv[]) {
    UiDriver::prepareProcess();
    // Qt Quick's own setting wins over the graphics API the app asks for.
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    TestGraphicsCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_graphics_check.moc"
