/*
 * Clicks and types through the settings forms as an operator would, then checks what the window
 * shows and, after saves and deletes, what the server holds. One server process and one UI driver
 * are started by initTestCase and shared by the tests. Qt Test runs these in the order they are
 * declared, and open pages and saved values carry over: the first test opens the front door's
 * page, the second searches it and the third closes it, and the last account test expects the 21
 * days saved by the one before it. The helpers ahead of the slots wait for dialogs and scrolling,
 * so that a click never races the page.
 */
#include "await.h"
#include "demo_server_process.h"
#include "screens/settings/region_canvas.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "support/json_text.h"
#include "ui_driver.h"

#include <QRegularExpression>
#include <QTest>
#include <optional>

// The monitor settings, region editor and account settings screens in a real window against the
// demo server, whose settings schema is a realistic one.
class TestSettingsScreens : public QObject {
    Q_OBJECT

    std::optional<DemoServerProcess> server;
    // Declared after the server and so destroyed before it: the app is gone before the process it
    // talks to.
    std::optional<UiDriver> ui;

    // The app's own session, so the tests' direct requests use the sign-in made in initTestCase.
    KorvaneApi &api() { return ui->app().session().api(); }
    // Asks the server afresh, so a comparison sees what was stored and not what a page still
    // holds.
    Monitor fetch(const QString &mid) { return awaitTask(api().getMonitor(mid)); }

    void openSettings(const QString &mid) {
        QVERIFY(ui->openPage("MonitorSettingsScreenView",
                             {{"monitor", QVariant::fromValue(fetch(mid))}}));
        // The name field stands for the whole form: once it exists, the settings have loaded and
        // clicks can begin.
        QVERIFY(ui->waitFor("fld-name", 15000));
    }
    // False both for an item that does not exist and for one that is hidden. It looks once without
    // waiting, so checks on a change still under way wrap it in qWaitFor.
    bool shown(const QString &name) {
        QQuickItem *item = ui->find(name);
        return item && item->isVisible();
    }
    // Scrolls the settings list until the item shows.
    QQuickItem *reveal(const QString &name) {
        // Null when the item never appears. Without a scroller the item is returned where it
        // stands.
        QQuickItem *item = ui->waitFor(name);
        QQuickItem *scroller = ui->find("settingsScroller");
        auto *flickable =
            scroller ? scroller->property("contentItem").value<QQuickItem *>() : nullptr;
        if (item && flickable) {
            // Measured from the top of the visible area, so a negative y is above it and a bottom
            // edge past its height is below it.
            const qreal y = item->mapToItem(flickable, QPointF(0, 0)).y();
            if (y < 0 || y + item->height() > flickable->height()) {
                // Puts the item 80 pixels below the top of the view. With contentY at 200 and the
                // item at y 900, contentY becomes 200 + 900 - 80 = 1020, and the item then sits at
                // 80.
                flickable->setProperty("contentY",
                                       flickable->property("contentY").toReal() + y - 80);
                // Lets the scrolled list settle before the caller clicks at the item's new place.
                QTest::qWait(50);
            }
        }
        return item;
    }
    // Opens a text setting's dialog, replaces its text and confirms.
    void editText(const QString &field, const QString &text) {
        ui->click(reveal(field));
        QVERIFY(ui->waitFor("settingTextOk"));
        // The input has the focus once the dialog has opened.
        QVERIFY(QTest::qWaitFor([&] {
            QQuickItem *focused = ui->window()->activeFocusItem();
            return focused && focused->objectName().startsWith("settingText");
        }));
        // Selects the old text so that typing replaces it. Keys sent before the focus wait above
        // has passed would go to whatever held the focus earlier.
        ui->press(Qt::Key_A, Qt::ControlModifier);
        ui->type(text);
        ui->click("settingTextOk");
        // A dialog still closing could take the next click meant for the form.
        QVERIFY(ui->waitGone("settingTextOk"));
    }
    // The point is in the item's own coordinates and is rounded to a whole window pixel.
    void clickAt(QQuickItem *item, QPointF point, bool longPress = false) {
        const QPoint at = item->mapToScene(point).toPoint();
        if (longPress) {
            QTest::mousePress(ui->window(), Qt::LeftButton, {}, at);
            // Longer than Qt's default press-and-hold interval of 800 ms. qWait keeps the event
            // loop running, without which the hold timer could not fire during the press.
            QTest::qWait(1000);
            QTest::mouseRelease(ui->window(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(ui->window(), Qt::LeftButton, {}, at);
        }
    }
    // Reads for example "5 points  Selected: (500, 60)", or the count alone while no vertex is
    // selected.
    QString vertexText() { return UiDriver::textOf(ui->find("regionVertices")); }
    // The selected vertex as "regionVertices" shows it.
    QPoint selectedVertex() {
        const auto match =
            QRegularExpression("Selected: \\((-?\\d+), (-?\\d+)\\)").match(vertexText());
        // (-1, -1) stands for no selection, so a comparison with an expected vertex then fails
        // instead of reading stale numbers.
        return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt())
                                : QPoint(-1, -1);
    }
    // Picks an entry of the settings page's menu. A dialog that has just closed takes clicks until
    // it has faded out, so the menu is opened again until the entry shows.
    void chooseFromMenu(const QString &entry) {
        QQuickItem *item = nullptr;
        // A click swallowed by a fading dialog costs one attempt of up to 6 seconds. After five
        // the item is still null.
        for (int attempt = 0; attempt < 5 && !item; ++attempt) {
            ui->click("settingsMenuButton");
            item = ui->waitFor(entry, 6000);
        }
        ui->click(item);
    }
    // Closes the top page, which has no unsaved edits.
    void closeWithoutAsking(const QString &page) {
        ui->press(Qt::Key_Escape);
        // A button that got the focus back from a menu or dialog shows its tooltip, which
        // takes the first Esc.
        if (!ui->waitGone(page, 1000))
            ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone(page));
    }

private Q_SLOTS:
    void initTestCase() {
        server.emplace(5);
        // The server must be up before the sign-in below, which takes its address and account from
        // it.
        QVERIFY2(server->start(), qPrintable(server->error()));
        ui.emplace();
        ui->resize(1100, 860);
        QVERIFY(ui->signIn(server->baseUrl(), server->mail(), server->password()));
    }

    void sectionsInSimpleAndAdvanced() {
        openSettings("front_door");
        QVERIFY(ui->waitForText("pageTitle", "Settings · Front Door"));
        QVERIFY(shown("section-Identity"));
        QVERIFY(shown("fld-detail=notes"));          // the first card is open
        QVERIFY(!shown("fld-detail=max_keep_days")); // advanced
        QVERIFY(!shown("section-Logging"));
        ui->screenshot("monitor-settings-simple");

        ui->click("viewAdvanced");
        QVERIFY(ui->waitFor("section-Logging"));
        QVERIFY(shown("fld-detail=max_keep_days"));
        // A click on a card's header opens it; the blocks inside can be found only then.
        ui->click(reveal("section-Stream-header"));
        QVERIFY(ui->waitFor("block-Scale"));
        ui->click(reveal("section-Connection-header"));
        QVERIFY(ui->waitFor("block-ONVIF"));
        ui->screenshot("monitor-settings-advanced");

        // A selector shows its dependent fields at once.
        QVERIFY(shown("fld-detail=onvif_port"));
        ui->click(reveal("fld-detail=is_onvif"));
        QVERIFY(ui->waitFor("settingOption_0"));
        ui->screenshot("monitor-settings-select");
        ui->click("settingOption_0"); // "No"
        QVERIFY(ui->waitGone("settingOption_0"));
        // The dependent port field goes a moment after the choice is made, so its absence is
        // polled for.
        QVERIFY(QTest::qWaitFor([&] { return !shown("fld-detail=onvif_port"); }));
        // The search test starts on this page and counts on the simple view to keep the Stream
        // section away.
        ui->click("viewSimple");
        QVERIFY(ui->waitGone("section-Logging"));
    }

    void searchNarrowsTheForm() {
        ui->focusAndType("settingsSearch", "scale");
        QVERIFY(QTest::qWaitFor([&] { return !shown("section-Identity"); }));
        QVERIFY(!shown("section-Stream")); // its matches are advanced: away in the simple view
        ui->click("viewAdvanced");
        QVERIFY(ui->waitFor("fld-detail=stream_scale_x"));
        QVERIFY(shown("block-Scale"));
        ui->screenshot("monitor-settings-search");
        ui->focusAndType("settingsSearch", "no such setting");
        QVERIFY(ui->waitFor("settingsNoMatch"));
        // With the search text empty the filter is off and the sections return.
        ui->find("settingsSearchField")->setProperty("text", QString());
        QVERIFY(ui->waitFor("section-Identity"));
        ui->click("viewSimple");
    }

    void unsavedEditsAreAskedAbout() {
        editText("fld-detail=notes", "Left unsaved");
        QVERIFY(ui->waitFor("unsavedLabel"));
        ui->click("pageBackButton");
        QVERIFY(ui->waitFor("discardConfirm"));
        ui->screenshot("monitor-settings-discard");
        // Keeping on editing must leave both the page and the typed text as they were.
        ui->click("discardKeepEditing");
        QVERIFY(ui->waitGone("discardConfirm"));
        QVERIFY(ui->waitForText("fld-detail=notes-value", "Left unsaved"));
        // The region editor would reload the form: asked too, and Discard brings back the stored
        // values.
        ui->click("regionEditorButton");
        QVERIFY(ui->waitFor("discardConfirm"));
        ui->click("discardConfirm");
        QVERIFY(ui->waitFor("regionCanvas", 15000));
        // The settings page is still open beneath the region editor and shows again once this
        // closes.
        closeWithoutAsking("regionEditorScreen");
        QVERIFY(ui->waitFor("fld-detail=notes", 15000));
        QVERIFY(!shown("unsavedLabel"));
        QVERIFY(ui->find("fld-detail=notes-value")->property("text").toString() !=
                QLatin1String("Left unsaved"));
        closeWithoutAsking("monitorSettingsScreen");
    }

    void closingTheWindowAsksToo() {
        openSettings("backyard");
        editText("fld-name", "Not kept");
        // The close request is held back while edits are unsaved. The later tests use this same
        // window, so it has to stay open.
        ui->window()->close();
        QVERIFY(ui->waitFor("discardKeepEditing"));
        ui->click("discardKeepEditing");
        QVERIFY(ui->waitGone("discardKeepEditing"));
        QVERIFY(ui->window()->isVisible());
        QVERIFY(ui->waitForText("fld-name-value", "Not kept"));
        // A number input keeps digits, points and minus signs of what is typed.
        ui->click(reveal("section-Connection-header"));
        // The filter works character by character: only the "a" is dropped, leaving "12.5-",
        // though that is no number.
        editText("fld-port", "12a.5-");
        QVERIFY(ui->waitForText("fld-port-value", "12.5-"));
        chooseFromMenu("menuExport");
        QVERIFY(ui->waitFor("exportText"));
        // The export holds the form's current values, unsaved ones included, and writes the port
        // as text.
        QVERIFY(UiDriver::textOf(ui->find("exportText")).contains("\"port\": \"12.5-\""));
        ui->screenshot("monitor-settings-export");
        ui->click("exportClose");
        QVERIFY(ui->waitGone("exportText"));
        chooseFromMenu("menuImport");
        // Names just two settings, one at the top level and one in the details. The import fills
        // the form and saves nothing, which is why the reset below can bring back "Backyard".
        ui->focusAndType("importText", R"({"name": "From Import", "details": {"muser": "ops"}})");
        ui->screenshot("monitor-settings-import");
        ui->click("importConfirm");
        QVERIFY(ui->waitGone("importText"));
        QVERIFY(ui->waitForText("settingsMessage", "Imported. Review, then Save to apply."));
        QVERIFY(ui->waitForText("fld-name-value", "From Import"));
        QVERIFY(ui->waitForText("fld-detail=muser-value", "ops"));
        chooseFromMenu("menuReset");
        QVERIFY(ui->waitForText("settingsMessage", "Form reset to saved values."));
        QVERIFY(ui->waitForText("fld-name-value", "Backyard"));
        closeWithoutAsking("monitorSettingsScreen");
    }

    void editSaveAndReloadKeepsEveryOtherKey() {
        // Taken before the form opens, as the reference for what saving must leave alone.
        const Monitor before = fetch("driveway");
        openSettings("driveway");
        editText("fld-name", "Driveway East");
        QVERIFY(ui->waitForText("fld-name-value", "Driveway East"));
        ui->click("settingsSaveButton");
        QVERIFY(ui->waitForText("settingsMessage", "Monitor settings saved.", 15000));
        QVERIFY(!shown("unsavedLabel"));
        ui->screenshot("monitor-settings-saved");

        const Monitor after = fetch("driveway");
        QCOMPARE(after.name(), QStringLiteral("Driveway East"));
        const auto schema = awaitTask(api().getMonitorSchema());
        // Top-level keys and details are looked up apart, so that a key found at one level is not
        // judged by a field of the other.
        QStringList covered, coveredDetails;
        for (const SettingField &field : schema.allFields())
            (field.isDetail() ? coveredDetails : covered).append(field.key());
        for (const auto &[key, value] : before.raw().items()) {
            const QString name = fromStd(key);
            // The name was changed on purpose, and the details are compared key by key in the
            // second loop.
            if (name == "name" || name == "details" || name == "status")
                continue;
            // A setting with a form field comes back from a save as a JSON string, whatever type
            // it had before; one without text comes back as an empty string. Keys the form does
            // not know must return with type and value untouched.
            if (covered.contains(name))
                QVERIFY2(after.raw()[key] ==
                             Json(jsonText(value).value_or(QString()).toStdString()),
                         qPrintable(name));
            else
                QVERIFY2(after.raw()[key] == value, qPrintable(name));
        }
        for (const auto &[key, value] : before.details().items()) {
            const QString name = fromStd(key);
            if (coveredDetails.contains(name))
                QVERIFY2(after.details()[key] ==
                             Json(jsonText(value).value_or(QString()).toStdString()),
                         qPrintable(name));
            else
                QVERIFY2(after.details()[key] == value, qPrintable(name));
        }
        closeWithoutAsking("monitorSettingsScreen");
    }

    void regionEditorByMouseAndKeyboard() {
        openSettings("front_door");
        ui->click("regionEditorButton");
        QQuickItem *canvas = ui->waitFor("regionCanvas", 15000);
        QVERIFY(canvas);
        QVERIFY(ui->waitForText("pageTitle", "Region Editor · Front Door"));
        QVERIFY(ui->waitForText("regionVertices", "4 points"));
        QTest::qWait(500); // the snapshot arrives
        ui->screenshot("region-editor");

        // Porch is selected; a tap far from every vertex adds one where it was tapped (to the
        // pixel: the pointer lands on whole window pixels).
        const QSize frame = detectorFrame(fetch("front_door").details()).size;
        // Window pixels per frame pixel. On a canvas 960 wide showing a frame 640 wide the scale
        // is 1.5, so frame point (500, 60) is clicked at (750, 90). One factor serves both axes,
        // so the canvas must keep the frame's proportions.
        const double scale = canvas->width() / frame.width();
        clickAt(canvas, {500 * scale, 60 * scale});
        QVERIFY(QTest::qWaitFor([&] { return vertexText().startsWith("5 points  Selected"); }));
        const QPoint tapped = selectedVertex();
        // Allows for rounding to whole pixels: the two axes together may be off by 2.
        QVERIFY2((tapped - QPoint(500, 60)).manhattanLength() <= 2, qPrintable(vertexText()));
        // Shift with an arrow moves the vertex by 10 and a plain arrow by 1, hence the offset (10,
        // 1).
        ui->press(Qt::Key_Right, Qt::ShiftModifier);
        ui->press(Qt::Key_Down);
        const QPoint moved = tapped + QPoint(10, 1);
        QCOMPARE(selectedVertex(), moved);
        // Each key press is an undo step of its own: this takes back the Down and keeps the 10 to
        // the right. Ctrl+Shift+Z then redoes it.
        ui->press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(selectedVertex(), tapped + QPoint(10, 0));
        ui->press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(selectedVertex(), moved);
        // Thresholds take 1 to 255: more is stored as 255 and shown so.
        ui->focusAndType("int-Sensitivity", "300");
        QVERIFY(ui->waitForText("int-Sensitivity", "255"));
        // A long press on a vertex of the other region removes it.
        clickAt(canvas, {600 * scale, 190 * scale}, true);
        // The vertex line describes the selected region, so the other one has to be selected
        // before its count can be read.
        ui->click("regionChip_1");
        QVERIFY(ui->waitForText("regionVertices", "3 points"));
        ui->screenshot("region-editor-edited");

        ui->click("regionSaveButton");
        QVERIFY(ui->waitForText("regionMessage", "Regions saved.", 15000));
        // The regions are stored as JSON text inside the details, so that text needs parsing of
        // its own.
        const Json cords = Json::parse(fetch("front_door").details()["cords"].get<std::string>());
        // A new vertex goes to the end of the list. Tapped at (500, 60) and moved by (10, 1), it
        // is saved as [510, 61].
        QVERIFY(cords["Porch"]["points"].back() == Json::array({moved.x(), moved.y()}));
        QCOMPARE(int(cords["Walkway"]["points"].size()), 3);

        ui->resize(700, 860);
        QVERIFY(ui->waitFor("regionPanel"));
        ui->screenshot("region-editor-narrow");
        ui->resize(1100, 860);
        // Closing returns to the settings, which load the monitor again.
        closeWithoutAsking("regionEditorScreen");
        QVERIFY(ui->waitFor("fld-name", 15000));
        closeWithoutAsking("monitorSettingsScreen");
    }

    void anUnusableDetectorSizeIsNoted() {
        Monitor lobby = fetch("lobby");
        Json details = lobby.details();
        // A width of zero leaves no frame to scale by. It is saved through the API first, so the
        // editor meets it as a stored value, and must still open, with a note and the region's
        // points.
        details["detector_scale_x"] = "0";
        awaitTask(api().saveMonitor("lobby", lobby.toJson(details, api().ke().value_or(""))));
        QVERIFY(ui->openPage("RegionEditorScreenView",
                             {{"monitor", QVariant::fromValue(fetch("lobby"))}}));
        QVERIFY(ui->waitFor("regionFrameNote", 15000));
        QVERIFY(ui->waitForText("regionVertices", "4 points"));
        // Unsaved regions are asked about before the page closes.
        ui->click("addRegionButton");
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitFor("discardKeepEditing"));
        ui->screenshot("region-editor-fallback-frame");
        // Discarding closes the page without saving the added region.
        ui->click("discardConfirm");
        QVERIFY(ui->waitGone("regionEditorScreen"));
    }

    void deleteAsksFirst() {
        openSettings("garage");
        chooseFromMenu("menuDelete");
        QVERIFY(ui->waitForText("confirmMessage",
                                "This permanently deletes \"Garage\" and cannot be undone."));
        ui->click("confirmCancel");
        QVERIFY(ui->waitGone("confirmCancel"));
        // Still found on the server: cancelling sent no delete.
        QCOMPARE(fetch("garage").mid(), QStringLiteral("garage"));
        chooseFromMenu("menuDelete");
        ui->click(ui->waitFor("confirmAccept"));
        // The page closes by itself once the delete is through. The garage is gone for any test
        // added after this one.
        QVERIFY(ui->waitGone("monitorSettingsScreen", 15000));
        // Asking for the deleted monitor has to fail.
        QVERIFY(failureOf(api().getMonitor("garage")).has_value());
    }

    void accountSettingsSave() {
        // Back on the shell, whatever an earlier failure left open.
        for (int pages = 0; pages < 3 && ui->find("pageBackButton"); ++pages)
            ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("pageBackButton"));
        ui->click("rail_Account");
        QVERIFY(ui->waitFor("section-Profile", 15000));
        QVERIFY(ui->waitFor("fld-mail"));
        ui->screenshot("account-settings");
        // Opens the Storage card, which holds the days field.
        ui->click("section-Storage-header");
        editText("fld-detail=days", "21");
        QVERIFY(ui->waitFor("unsavedLabel"));
        ui->click("settingsSaveButton");
        QVERIFY(ui->waitForText("accountMessage", "Account settings saved.", 15000));
        // The value is kept as the string "21", so comparing with the number 21 would fail.
        QVERIFY(detailsOf(api().user())["days"] == Json("21"));
        ui->screenshot("account-settings-saved");
    }

    // Leaving the Account destination with unsaved edits asks first.
    void accountEditsAreNotDroppedSilently() {
        editText("fld-detail=days", "14");
        QVERIFY(ui->waitFor("unsavedLabel"));
        ui->click("rail_Monitors");
        // The click on Monitors is held back until the question is answered. Keep editing stays on
        // Account with 14 in the field; the second round discards it and goes on.
        ui->click(ui->waitFor("discardKeepEditing"));
        QVERIFY(ui->waitGone("discardDialog"));
        QVERIFY(ui->waitForText("fld-detail=days-value", "14"));
        QVERIFY(ui->find("accountSettingsScreen"));
        ui->click("rail_Monitors");
        ui->click(ui->waitFor("discardConfirm"));
        QVERIFY(ui->waitFor("monitorsTab", 10000));
        QVERIFY(!ui->find("accountSettingsScreen"));
        QVERIFY(detailsOf(api().user())["days"] == Json("21")); // nothing was saved
    }

private:
    // The account's details may be an object or a string holding JSON, such as {"days": "21"};
    // both come out as an object.
    static Json detailsOf(const Json &user) {
        const Json &details = user["details"];
        return details.is_string() ? Json::parse(details.get<std::string>()) : details;
    }
};

KORVANE_UI_TEST_MAIN(TestSettingsScreens)
#include "tst_settings_screens.moc"
