#include "demo_session.h"
#include "services/korvane_api.h"

#include <QTest>

// The "ONVIF" destination against the demo server: its cameras answer ONVIF, except one that
// has it turned off, and one refuses changes to its network settings.
class TestOnvifTab : public QObject, public DemoSession {
    Q_OBJECT

    // Picks a monitor in the selector by its name.
    void choose(const QString &name) {
        QQuickItem *selector = ui->waitFor("onvifMonitorSelector");
        QVERIFY(selector);
        // The position in the model is also the suffix of the entry's object name, so a name at
        // index 2 is clicked as onvifMonitor_2. An unknown name gives -1 and stops here.
        const int index = selector->property("model").toStringList().indexOf(name);
        QVERIFY2(index >= 0, qPrintable(name));
        ui->click(selector);
        const QString entry = "onvifMonitor_" + QString::number(index);
        ui->click(ui->waitFor(entry));
        // The list takes clicks until it has faded out: the next choice would close it instead.
        QVERIFY(ui->waitGone(entry));
    }

    // Waiting for the form alone would not tell which camera it belongs to, so the host name has
    // to match too. The two waits run one after the other, each with its own 15 seconds.
    bool waitForDevice(const QString &hostname) {
        return ui->waitFor("onvifForm", 15000) &&
               ui->waitForText("onvif_hostname", hostname, 15000);
    }

    // Confirms the dialog that the button opens.
    void confirm(const QString &button, const QString &message) {
        ui->click(button);
        QVERIFY(ui->waitForText("confirmMessage", message));
        ui->click("confirmAccept");
        // The dialog's dimmed overlay takes clicks until it has faded out.
        QVERIFY(ui->waitGone("confirmAccept"));
    }

    void delayDeviceData(const QString &mid, int delayMs) {
        addFault(QStringLiteral(R"({"path":"onvifDeviceManager/%1/%2","delayMs":%3,"times":1})")
                     .arg(*api->ke(), mid)
                     .arg(delayMs));
    }

private Q_SLOTS:
    void initTestCase() {
        startSignedIn({.cameras = 6, .window = {1100, 900}, .testControl = true});
        if (QTest::currentTestFailed())
            return;
        ui->click("rail_ONVIF");
        QVERIFY(ui->waitFor("onvifNoMonitor", 15000));
        // Until a monitor is chosen the selector asks for one.
        QCOMPARE(ui->find("onvifMonitorSelector")->property("displayText").toString(),
                 QStringLiteral("Select a monitor"));
        ui->screenshot("onvif-no-monitor");
    }

    void editAndApply() {
        choose("Front Door");
        QVERIFY(waitForDevice("front-door"));
        QVERIFY(ui->waitForText("onvif_rtspPort", "554")); // the first of its two ports
        ui->screenshot("onvif-front-door");
        ui->focusAndType("onvif_hostname", "front-door-2");
        confirm(
            "onvifSaveButton",
            "This will write settings directly to \"Front Door\". The action cannot be undone.");
        QVERIFY(ui->waitForText("onvifMessage", "Settings applied successfully.", 15000));
        ui->screenshot("onvif-applied");
        // What the camera reports now.
        ui->click("onvifReloadButton");
        QVERIFY(waitForDevice("front-door-2"));
    }

    void aFailingGroupIsNamed() {
        choose("Backyard");
        QVERIFY(waitForDevice("backyard"));
        // Nothing is edited first: the save payload carries a Network group even when no field is
        // filled, so the refusal is still reached.
        confirm("onvifSaveButton",
                "This will write settings directly to \"Backyard\". The action cannot be undone.");
        QVERIFY(ui->waitForText("onvifMessage", "Saved with warnings — failed: Network", 15000));
        ui->screenshot("onvif-warning");
    }

    void rebootAsksFirst() {
        ui->click("onvifRebootButton");
        QVERIFY(ui->waitForText("confirmMessage", "\"Backyard\" will go offline briefly."));
        ui->click("confirmCancel");
        QVERIFY(ui->waitGone("confirmCancel"));
        // Cancelling must leave both actions usable, with no reboot left pending.
        QVERIFY(ui->find("onvifRebootButton")->isEnabled());
        QVERIFY(ui->find("onvifSaveButton")->isEnabled());
        confirm("onvifRebootButton", "\"Backyard\" will go offline briefly.");
        QVERIFY(ui->waitForText("onvifMessage", "Reboot command sent.", 15000));
    }

    void aCameraWithoutOnvifShowsItsError() {
        choose("Loading Dock");
        QVERIFY(ui->waitFor("onvifErrorState", 15000));
        QVERIFY(ui->waitForText("errorMessage", "ONVIF is not enabled for this camera."));
        // find does not wait, so this check comes only after the error state has appeared.
        QVERIFY(!ui->find("onvifForm"));
        ui->screenshot("onvif-no-onvif");
        ui->click("retryButton");
        QVERIFY(ui->waitFor("onvifErrorState", 15000));
        QVERIFY(ui->waitForText("errorMessage", "ONVIF is not enabled for this camera."));
    }

    void anEarlierCameraNeverShows() {
        // The earlier camera answers first, while the later one is still loading.
        delayDeviceData("front_door", 300);
        // Both delays have to be in place before the first choice, because choosing a camera is
        // what requests its data.
        delayDeviceData("driveway", 2000);
        choose("Front Door");
        choose("Driveway");
        bool earlierShown = false;
        bool formWhileLoading = false;
        // The condition is evaluated repeatedly until Driveway shows, and the flags only ever turn
        // on, so a wrong state seen in one pass is remembered after it has gone.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QQuickItem *hostname = ui->find("onvif_hostname");
                const QString shown = UiDriver::textOf(hostname);
                earlierShown |= shown == "front-door-2";
                // A missing field is fine while loading, but an existing one must already read
                // driveway. An empty field, for example, sets this flag and not earlierShown.
                formWhileLoading |= hostname && shown != "driveway";
                return shown == "driveway";
            },
            15000));
        QVERIFY(!earlierShown);
        QVERIFY(!formWhileLoading);
    }
};

KORVANE_UI_TEST_MAIN(TestOnvifTab)
#include "tst_onvif_tab.moc"
