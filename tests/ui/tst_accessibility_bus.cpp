/*
 * Walks the app through its screens in one window and compares what a screen reader gets over
 * AT-SPI with the items shown. The server's handler answers the app's requests with the fixed JSON
 * and picture below. The data-driven test runs one entry of the screens table per row: its method
 * brings the screen up, then problemsOnScreen() reads the bus and compares. Rows share the window
 * and the sign-in, so a later row run alone lacks its starting point. keysAreDescribedNotNamed()
 * goes on from where the last row ended.
 */
#include "accessibility_bus.h"
#include "records/monitor.h"
#include "services/korvane_api.h"
#include "services/korvane_socket.h"
#include "services/preferences.h"
#include "support/json.h"
#include "test_data.h"
#include "test_http_server.h"
#include "ui_driver.h"
#include "widgets/map/map_tile_source.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <optional>

using namespace std::chrono_literals;

namespace {

QByteArray monitorList() {
    // The mids become part of the object names that the steps wait for, such as monitorCard_front
    // and monitorCard_attic, so a rename here has to follow there.
    return R"([{"mid":"front","ke":"k","name":"Front door","status":"Recording",
                "details":{"stream_type":"hls"}},
               {"mid":"attic","ke":"k","name":"Attic","status":"stopped",
                "details":{"stream_type":"b64"}}])";
}

QByteArray systemLog() {
    return R"([{"mid":"front","time":"2024-03-05T07:08:09","info":{"type":"error","msg":"Disk full"}}])";
}

QByteArray onvifDevice() {
    return R"({"ok":true,"onvifData":{"hostname":"front","videoEncoders":[{"$":{"token":"main"},
               "Name":"MainStream","Quality":5}],"imagingSettings":{"Brightness":50}}})";
}

QByteArray apiKeyList() {
    return R"({"ok":true,"keys":[{"code":"c0de","ip":"0.0.0.0","details":{"get_logs":"1"}}]})";
}

QByteArray subAccountList() {
    return R"({"ok":true,"accounts":[{"uid":"u1","mail":"guard@site.test",
               "details":{"permissionSet":"Viewers","view_logs":"1"}}]})";
}

QByteArray permissionSetList() {
    return R"({"ok":true,"permissions":[{"name":"Viewers","details":{"allmonitors":"1"}}]})";
}

QByteArray monitorWithFilters() {
    // The filters travel as JSON text inside the JSON, so they are dumped to a string first:
    // details.detector_filters holds a quoted object, not a nested one.
    const Json filters = Json::parse(R"({"f1":{"filter_name":"Night","actions":{"halt":"1"}}})");
    const Json monitor{{"mid", "front"},
                       {"ke", "k"},
                       {"name", "Front door"},
                       {"details", {{"detector_filters", filters.dump()}}}};
    return QByteArray::fromStdString(monitor.dump());
}

QByteArray picture() {
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(QColor(0x2f, 0x55, 0x7a));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Where the window stands: what each shown item says and where it is.
QString fingerprint(const QList<QQuickItem *> &items) {
    QString print;
    for (const QQuickItem *item : items) {
        // Scene coordinates make a scroll show up even where an item keeps its place in its
        // parent. An item without a text property adds an empty string. Colour and opacity are not
        // compared.
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        print += QStringLiteral("%1|%2|%3,%4,%5,%6\n")
                     .arg(QString::fromLatin1(item->metaObject()->className()),
                          item->property("text").toString())
                     .arg(rect.x())
                     .arg(rect.y())
                     .arg(rect.width())
                     .arg(rect.height());
    }
    return print;
}

} // namespace

// Each built screen read by a screen reader's means: a separate process over AT-SPI.
class TestAccessibilityBus : public QObject {
    Q_OBJECT

    std::optional<UiDriver> ui;
    TestHttpServer server;

    // The item of the modal surface open on the current screen, if any.
    QPointer<QQuickItem> modal;

    // Pages get a record made here, not the one from the server's list, so a step can pick the
    // stream type it needs.
    Monitor monitor(const char *json) { return Monitor::fromJson(Json::parse(json)); }

    void closePage() {
        ui->press(Qt::Key_Escape);
        // The wait keeps the next step from acting while the page is still open. A failed check
        // leaves only this method; the caller goes on to its next line.
        QVERIFY(ui->waitGone("pageBackButton"));
    }

    // The screens, in the order a user meets them; each starts where the one before left.
    // A refused password stays in its field, where it must read as bullets only.
    void signInScreen() {
        QVERIFY(ui->waitFor("passwordInput"));
        ui->focusAndType("endpointInput", server.baseUrl());
        // The server refuses a body that contains "wrong", which brings up the error text waited
        // for below.
        ui->focusAndType("passwordInput", QStringLiteral("wrong horse"));
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitForText("errorText", "Invalid credentials"));
    }
    void monitorsTabInTheRail() {
        QVERIFY(ui->signIn(server.baseUrl()));
        // The test server speaks no socket: reconnection lines would keep the app log moving.
        ui->app().session().socket().disconnect();
        QVERIFY(ui->waitFor("railArrangement"));
        QVERIFY(ui->waitFor("monitorCard_front"));
        QVERIFY(ui->waitFor("monitorCard_attic"));
    }
    void drawerOpen() {
        // At 600 wide the navigation sits in a drawer, at 1000 in the rail; logsAppTab() widens
        // the window again before it clicks in the rail.
        ui->resize(600, 700);
        QVERIFY(ui->waitFor("drawerArrangement"));
        ui->click("menuButton");
        QVERIFY(ui->waitFor("drawerSignOut"));
        // busProblems() is told which surface is modal, so this must be set while the drawer is
        // open and cleared by the step that closes it.
        modal = popupHolding(ui->waitFor("drawerSignOut"));
    }
    void logsAppTab() {
        // Cleared by hand: the QPointer empties itself only when the item is deleted, which
        // closing a popup need not do.
        modal = nullptr;
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("drawerSignOut"));
        ui->resize(1000, 700);
        ui->click("rail_Logs");
        QVERIFY(ui->waitFor("logsScreen"));
        ui->click("appTab");
        QVERIFY(ui->waitFor("appLogList"));
    }
    void logsSystemTab() {
        ui->click("systemTab");
        QVERIFY(ui->waitForText("systemLogMessage", "Disk full"));
    }
    void liveStreamPage() {
        // The mjpeg stream type leads to a page with the stream's address; b64 in the next step
        // leads to a notice instead.
        QVERIFY(ui->openPage("LiveStreamScreenView",
                             {{"monitor", QVariant::fromValue(monitor(
                                              R"({"mid":"front","name":"Front door",
                                                  "details":{"stream_type":"mjpeg"}})"))}}));
        QVERIFY(ui->waitFor("streamAddress"));
    }
    void liveStreamNotice() {
        closePage();
        QVERIFY(
            ui->openPage("LiveStreamScreenView", {{"monitor", QVariant::fromValue(monitor(
                                                                  R"({"mid":"attic","name":"Attic",
                                                  "details":{"stream_type":"b64"}})"))}}));
        QVERIFY(ui->waitFor("liveStreamNotice"));
    }

    void onvifTab() {
        closePage();
        ui->click("rail_ONVIF");
        ui->click(ui->waitFor("onvifMonitorSelector"));
        ui->click(ui->waitFor("onvifMonitor_0"));
        QVERIFY(ui->waitForText("onvif_hostname", "front"));
    }

    void timelinePage() {
        QVERIFY(ui->openPage(
            "TimelineScreenView",
            {{"monitor", QVariant::fromValue(monitor(R"({"mid":"front","name":"Front door"})"))}}));
        // The handler has no rule for recordings, so the page finds none and shows its notice.
        QVERIFY(ui->waitForText("clipsNotice", "No recordings this day."));
    }
    void mapTabWithPanel() {
        closePage();
        // Tiles from the loopback server, never the real tile service.
        Preferences::setText(MapTileSource::preferenceKey,
                             server.baseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png"));
        ui->click("rail_Map");
        ui->click(ui->waitFor("mapPin_front"));
        QVERIFY(ui->waitFor("monitorPanel"));
    }
    void apiKeysDestination() {
        ui->click("rail_API Keys");
        QVERIFY(ui->waitFor("apiKeyTile_0"));
    }
    void usersSubAccountsTab() {
        ui->click("rail_Users");
        QVERIFY(ui->waitFor("accountTile_0"));
    }
    void subAccountForm() {
        ui->click("accountTile_0");
        ui->focusAndType("passwordField", QStringLiteral("s3cret pass"));
        modal = popupHolding(ui->waitFor("passwordField"));
    }
    void usersPermissionsTab() {
        modal = nullptr;
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("passwordField"));
        ui->click("permissionsTabButton");
        QVERIFY(ui->waitFor("permissionSetTile_0"));
    }
    void eventFiltersPage() {
        QVERIFY(ui->openPage(
            "EventFiltersScreenView",
            {{"monitor", QVariant::fromValue(monitor(R"({"mid":"front","name":"Front door"})"))}}));
        // The record passed in has no filters; this entry comes from monitorWithFilters(), the
        // server's answer for the single monitor.
        QVERIFY(ui->waitFor("filterEntry_0"));
    }
    void monitorSettingsPage() {
        closePage();
        QVERIFY(ui->openPage(
            "MonitorSettingsScreenView",
            {{"monitor", QVariant::fromValue(monitor(R"({"mid":"front","name":"Front door"})"))}}));
        QVERIFY(ui->waitFor("fld-name"));
    }
    void regionEditorPage() {
        // Opens from the settings page, which stays open below; the next step therefore has two
        // surfaces to close.
        ui->click("regionEditorButton");
        QVERIFY(ui->waitFor("regionCanvas"));
        QVERIFY(ui->waitFor("regionNameInput"));
    }
    void accountSettings() {
        // The editor goes first. Without the wait, the Escape in closePage() could still reach the
        // editor instead of the settings page.
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("regionEditorScreen"));
        closePage();
        ui->click("rail_Account");
        QVERIFY(ui->waitFor("fld-mail"));
    }
    void timelapsePage() {
        QVERIFY(ui->openPage(
            "TimelapseScreenView",
            {{"monitor", QVariant::fromValue(monitor(R"({"mid":"front","name":"Front door"})"))}}));
        ui->click("frameCell_0");
        QVERIFY(ui->waitForText("positionLabel", "1 / 1"));
    }
    void liveViewTab() {
        closePage();
        ui->click("rail_Live View");
        QVERIFY(ui->waitFor("monitorSidebar"));
        QVERIFY(ui->waitFor("sidebarSearch"));
        QVERIFY(ui->waitFor("cell_0_empty"));
        // An empty cell is read once, as the cell, not again as its hint.
        const std::optional<QList<BusObject>> objects = readAccessibilityBus();
        QVERIFY(objects);
        for (const BusObject &object : *objects)
            QVERIFY2(object.role != "label" || object.name != "Tap to add", "read twice");
    }
    void liveViewPicker() {
        ui->click("cell_0_empty");
        QVERIFY(ui->waitFor("pickerSearch"));
        // Stays set when this last row ends. A screen added after it must clear it first, as
        // logsAppTab() and usersPermissionsTab() do.
        modal = popupHolding(ui->waitFor("pickerSearch"));
        // Headings come before the tiles they head.
        QVERIFY(ui->waitFor("pickerTile_front"));
        const std::optional<QList<BusObject>> objects = readAccessibilityBus();
        QVERIFY(objects);
        // Finds the first object of that name. Iterators into one list compare by position, so a
        // heading at index 5 and its tile at index 8 pass the check below.
        const auto named = [&](const QString &name) {
            return std::find_if(objects->begin(), objects->end(),
                                [&](const BusObject &object) { return object.name == name; });
        };
        QVERIFY(named("ACTIVE") != objects->end());
        QVERIFY2(named("ACTIVE") < named("Front door"), "the heading is read after its tile");
    }

    // One row of the test: the name it is reported under and the method that brings its screen up.
    // The index is the row's data and the number in the screenshot's name, so an entry put in the
    // middle renumbers those after it.
    struct Screen {
        const char *name;
        void (TestAccessibilityBus::*show)();
    };
    // A new screen adds one line here.
    const QList<Screen> screens{
        {"sign-in", &TestAccessibilityBus::signInScreen},
        {"monitors tab in the rail", &TestAccessibilityBus::monitorsTabInTheRail},
        {"drawer open", &TestAccessibilityBus::drawerOpen},
        {"logs, app tab", &TestAccessibilityBus::logsAppTab},
        {"logs, system tab", &TestAccessibilityBus::logsSystemTab},
        {"live stream page", &TestAccessibilityBus::liveStreamPage},
        {"live stream notice", &TestAccessibilityBus::liveStreamNotice},
        {"ONVIF tab", &TestAccessibilityBus::onvifTab},
        {"timeline page", &TestAccessibilityBus::timelinePage},
        {"map tab with the monitor panel", &TestAccessibilityBus::mapTabWithPanel},
        {"API keys", &TestAccessibilityBus::apiKeysDestination},
        {"users, sub-accounts tab", &TestAccessibilityBus::usersSubAccountsTab},
        {"users, sub-account form", &TestAccessibilityBus::subAccountForm},
        {"users, permissions tab", &TestAccessibilityBus::usersPermissionsTab},
        {"event filters page", &TestAccessibilityBus::eventFiltersPage},
        {"monitor settings page", &TestAccessibilityBus::monitorSettingsPage},
        {"region editor page", &TestAccessibilityBus::regionEditorPage},
        {"account settings", &TestAccessibilityBus::accountSettings},
        {"timelapse page", &TestAccessibilityBus::timelapsePage},
        {"live view tab", &TestAccessibilityBus::liveViewTab},
        {"live view picker", &TestAccessibilityBus::liveViewPicker},
    };

    // Reads the bus until the window stood still while it was read, then compares.
    QStringList problemsOnScreen() {
        // Reading from another process takes time, so the items may move on meanwhile and a
        // comparison would mix two states. Equal fingerprints before and after mean that the
        // objects belong to the items shown. The limit is checked between attempts; a read under
        // way is not cut short.
        QDeadlineTimer deadline(30s);
        while (!deadline.hasExpired()) {
            const QString before = fingerprint(ui->visibleItems());
            const std::optional<QList<BusObject>> objects = readAccessibilityBus();
            // A failed read ends the check at once; only a changing window is tried again.
            if (!objects)
                return {QStringLiteral("the accessibility bus could not be read")};
            if (fingerprint(ui->visibleItems()) == before)
                return busProblems(ui->visibleItems(), *objects, modal);
        }
        return {QStringLiteral("the window kept changing while the bus was read")};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startAccessibilityBus());
        const QByteArray image = picture();
        // The sign-in answer at the end hands out the token t and the ke k, which is why the paths
        // here have /t/ and /k in them. The rules go from top to bottom: a named path wins over
        // the "wrong" check, and a request no rule names gets that same sign-in answer. The
        // picture is captured by value because the handler outlives this method.
        server.setHandler([image](const RecordedRequest &request) {
            if (request.path == "/t/monitor/k")
                return ScriptedResponse::json(monitorList());
            if (request.path == "/t/onvifDeviceManager/k/front")
                return ScriptedResponse::json(onvifDevice());
            if (request.path == "/t/definitions/k")
                return testDataAnswer("settings_definitions.json");
            if (request.path == "/t/logs/k")
                return ScriptedResponse::json(systemLog());
            if (request.path.startsWith("/t/icon/k/"))
                return ScriptedResponse::text(image, "image/png");
            if (request.path == "/t/api/k/list")
                return ScriptedResponse::json(apiKeyList());
            if (request.path == "/admin/t/accounts/k")
                return ScriptedResponse::json(subAccountList());
            if (request.path == "/t/permissions/k")
                return ScriptedResponse::json(permissionSetList());
            if (request.path == "/t/monitor/k/front")
                return ScriptedResponse::json(monitorWithFilters());
            if (request.path == "/t/timelapse/k/front")
                return ScriptedResponse::json(R"([{"filename":"2024-03-05T07-00-00.jpg"}])");
            // The slash at the end keeps the frame list above apart from the frames themselves,
            // which get the picture.
            if (request.path.startsWith("/t/timelapse/k/front/"))
                return ScriptedResponse::text(image, "image/png");
            if (request.body.contains("wrong"))
                return ScriptedResponse::json(R"({"ok":false})");
            return ScriptedResponse::json(R"({"ok":true,"auth_token":"t","ke":"k"})");
        });
        ui.emplace();
        ui->app().session().api().setTimeoutUnit(100ms);
        ui->resize(1000, 700);
    }

    void everyTextAndControlReachesTheBus_data() {
        QTest::addColumn<int>("screen");
        for (int i = 0; i < screens.size(); ++i)
            QTest::newRow(screens[i].name) << i;
    }
    void everyTextAndControlReachesTheBus() {
        QFETCH(int, screen);
        (this->*screens[screen].show)();
        // A failed check in a show method returns from that method only, so the failure has to be
        // looked up here before the bus is read.
        if (QTest::currentTestFailed())
            return;
        // Taken before the comparison, so a failing screen leaves its picture too.
        ui->screenshot(QStringLiteral("accessibility-bus-%1").arg(screen));
        const QStringList problems = problemsOnScreen();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A control that answers to a key is named by its label; the key is in its description.
    void keysAreDescribedNotNamed() {
        // Qt Test runs the slots in the order of their declaration, so this one has to stay after
        // the screens test. The checks in the lambda return from the lambda only, hence the look
        // at currentTestFailed() after its first use.
        const auto expectButtons = [](const QList<std::pair<QString, QString>> &expected) {
            const std::optional<QList<BusObject>> objects = readAccessibilityBus();
            QVERIFY(objects);
            for (const auto &[name, description] : expected) {
                // The name is captured through an initializer because C++17 does not let a lambda
                // capture a structured binding directly.
                const auto found = std::find_if(
                    objects->begin(), objects->end(), [&name = name](const BusObject &object) {
                        return object.role == QLatin1String("push button") && object.name == name;
                    });
                QVERIFY2(found != objects->end(), qPrintable(name));
                QCOMPARE(found->description, description);
            }
        };
        // The live view, where the screens above ended, once its picker is closed.
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("pickerSearch"));
        QVERIFY(ui->waitFor("cycleChip"));
        expectButtons({{QStringLiteral("2×2"), QStringLiteral("2×2 grid. Key: 2")},
                       {QStringLiteral("Cycle"), QStringLiteral("Cycle: Off. Key: C")}});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ui->openPage(
            "TimelapseScreenView",
            {{"monitor", QVariant::fromValue(monitor(R"({"mid":"front","name":"Front door"})"))}}));
        ui->click("frameCell_0");
        QVERIFY(ui->waitForText("positionLabel", "1 / 1"));
        expectButtons({{QStringLiteral("Previous frame"), QStringLiteral("Key: Left")},
                       {QStringLiteral("Play"), QStringLiteral("Key: Space")},
                       {QStringLiteral("Next frame"), QStringLiteral("Key: Right")}});
    }
};

int main(int argc, char *argv[]) {
    // Order matters: the move to a private session bus starts the program anew, so nothing should
    // be set up before it, and prepareProcess() comes before the application object, which reads
    // its environment when constructed.
    reexecInPrivateSessionBus(argc, argv);
    UiDriver::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    // Made after the application, so it is destroyed first; its driver's windows have to be gone
    // before the application object ends.
    TestAccessibilityBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility_bus.moc"
