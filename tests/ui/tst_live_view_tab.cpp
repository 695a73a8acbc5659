/*
 * Signs in once to a demo server and then works the real window by object name: clicks, keys and
 * injected socket messages go in, and visible items, tile properties and the number of live
 * players are read back. The server, the window and the page's state are shared by the tests,
 * which run in the order they are declared. Most of them therefore begin by choosing a layout and
 * emptying the grid, and those that change monitor states, the cycle period or "Remember" set them
 * again before they end. The empty start is checked during setup, before any test has filled a
 * cell.
 */
#include "demo_server_process.h"
#include "records/monitor_status.h"
#include "screens/live/live_view_store.h"
#include "screens/live/live_view_tab.h"
#include "services/korvane_api.h"
#include "services/known_servers.h"
#include "services/korvane_socket.h"
#include "services/session.h"
#include "support/json_text.h"
#include "ui_driver.h"
#include "widgets/player/live_stream_watch.h"
#include "widgets/player/media_player.h"
#include "widgets/player/mpv_core.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>
#include <optional>

// The "Live View" destination against the demo server: which players survive layout changes and
// page turns, the side panel and the picker, and the keys. The demo's active monitors, in list
// order: front_door, driveway, lobby, warehouse.
class TestLiveViewTab : public QObject {
    Q_OBJECT

    std::optional<DemoServerProcess> server;
    // Declared after the server, so it is destroyed first: the window and its players are gone
    // before the server object is.
    std::optional<UiDriver> ui;
    // Used only by fault(), for requests the test itself sends to the server.
    QNetworkAccessManager network;

    // Waits for the player of that monitor in that cell. The QPointer turns null when the item is
    // destroyed, which is how the tests tell a player that was kept from one that was made anew
    // under the same name.
    QPointer<QQuickItem> player(int index, const QString &mid) {
        return ui->waitFor(QString("cell_%1_%2_player").arg(index).arg(mid), 15000);
    }

    // Players close and open some time after the click that causes it, so the count is polled. It
    // returns at the first match and does not show that the count stays there.
    bool waitForPlayers(int count) {
        return QTest::qWaitFor([&] { return MpvCore::liveCount() == count; }, 15000);
    }

    // Gives a test an empty grid of columns × columns cells. Waiting for zero players matters: one
    // still closing from the test before would spoil the next count.
    void startWith(int columns) {
        ui->click(QString("layoutChip_%1").arg(columns));
        ui->click("clearButton");
        QVERIFY(waitForPlayers(0));
    }

    // POST adds the fault described by the JSON body, DELETE without a body clears them. There is
    // no init() here that clears faults, so a test that adds one also has to remove it.
    void fault(const QByteArray &method, const QByteArray &body = {}) {
        QNetworkRequest request(QUrl(server->baseUrl() + "__test/faults"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = network.sendCustomRequest(request, method, body);
        // The reply arrives through this thread's event loop, which qWaitFor keeps running; a
        // plain blocking wait would never see it finish.
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
    }

    // The mids of the visible items whose name starts with the prefix. With "sidebarTile_" the
    // item "sidebarTile_lobby" gives "lobby".
    [[nodiscard]] QStringList visibleTiles(const QString &prefix) const {
        QStringList mids;
        for (QQuickItem *item : ui->visibleItems()) {
            if (item->objectName().startsWith(prefix))
                mids.append(item->objectName().mid(prefix.size()));
        }
        // Sorted, so a comparison does not depend on the order of the items; the expected lists
        // have to be alphabetical too.
        mids.sort();
        return mids;
    }

private Q_SLOTS:
    void initTestCase() {
        server.emplace(8, true);
        QVERIFY2(server->start(), qPrintable(server->error()));
        ui.emplace();
        // Wide enough for the side panel, which is hidden at the 660 pixels
        // narrowWindowHidesThePanel uses.
        ui->resize(1280, 800);
        QVERIFY(ui->signIn(server->baseUrl(), server->mail(), server->password()));
        ui->click("rail_Live View");
        QVERIFY(ui->waitFor("sidebarTile_front_door", 15000));
        // Nothing stored: 2×2, four empty cells, "Remember" and "Cycle" off, the panel shown.
        for (int i = 0; i < 4; ++i)
            QVERIFY(ui->waitForText(QString("cell_%1_empty_hint").arg(i), "Tap to add"));
        // Cells count from 0, so a 2×2 grid ends at cell_3.
        QVERIFY(!ui->find("cell_4_empty"));
        QVERIFY(!ui->find("rememberChip")->property("highlighted").toBool());
        QVERIFY(!ui->find("cycleChip")->property("highlighted").toBool());
        QVERIFY(!ui->find("clearButton")->isEnabled());
        QVERIFY(ui->find("fillAllButton")->isEnabled());
        ui->screenshot("live-view-empty");
    }

    void smallerLayoutKeepsTheFirstPlayer() {
        startWith(2);
        ui->click("fillAllButton");
        QPointer<QQuickItem> first = player(0, "front_door");
        QVERIFY(first);
        QVERIFY(player(1, "driveway") && player(2, "lobby") && player(3, "warehouse"));
        QVERIFY(waitForPlayers(4));
        ui->screenshot("live-view-2x2");

        ui->click("layoutChip_1");
        // The count falls to one only after the layout change has closed the other three, so the
        // checks below look at the finished change.
        QVERIFY(waitForPlayers(1));
        // Still set means the item was not destroyed; the comparison after it shows that it is
        // also the one now in cell 0.
        QVERIFY(first);
        QCOMPARE(ui->find("cell_0_front_door_player"), first.data());
        QVERIFY(!ui->find("cell_1_driveway"));
    }

    void pageTurnKeepsPlayersThatStay() {
        startWith(2);
        ui->click("fillAllButton");
        QList<QPointer<QQuickItem>> players{player(0, "front_door"), player(1, "driveway"),
                                            player(2, "lobby"), player(3, "warehouse")};
        QVERIFY(waitForPlayers(4));
        // Four active monitors on four cells: the page turns onto the same monitors.
        ui->click("fillAllButton");
        for (const QPointer<QQuickItem> &kept : players)
            QVERIFY(kept);
        QCOMPARE(MpvCore::liveCount(), 4);

        // On 1×1 every turn moves another monitor into cell 0: a new player.
        startWith(1);
        ui->click("fillAllButton");
        QPointer<QQuickItem> frontDoor = player(0, "front_door");
        QVERIFY(frontDoor);
        ui->click("fillAllButton");
        QVERIFY(player(0, "driveway"));
        // The old item may outlive the arrival of the new one for a moment, so its end is waited
        // for.
        QTRY_VERIFY(!frontDoor);
        QVERIFY(waitForPlayers(1));
    }

    void sidebarSearchAndStates() {
        startWith(2);
        const QStringList all{"backyard",     "driveway", "front_door",  "garage",
                              "loading_dock", "lobby",    "parking_lot", "warehouse"};
        QCOMPARE(visibleTiles("sidebarTile_"), all);
        // Blanks around the text and its case must not matter: "  LOB " finds lobby.
        ui->focusAndType("sidebarSearch", "  LOB ");
        QTRY_COMPARE(visibleTiles("sidebarTile_"), QStringList{"lobby"});
        ui->click("sidebarSearchClear");
        ui->focusAndType("sidebarSearch", "192.0.2.1");
        QTRY_COMPARE(visibleTiles("sidebarTile_").size(), 8); // every host starts so
        ui->click("sidebarSearchClear");
        ui->focusAndType("sidebarSearch", "zzz");
        QVERIFY(ui->waitForText("sidebarEmpty", "No matches"));
        ui->click("sidebarSearchClear");
        QVERIFY(ui->waitFor("sidebarTile_lobby"));

        // An idle monitor cannot be added; an active one goes in and out with a click.
        QVERIFY(!ui->find("sidebarTile_backyard")->isEnabled());
        ui->click("sidebarTile_lobby");
        QVERIFY(player(0, "lobby"));
        QVERIFY(ui->find("clearButton")->isEnabled());
        QVERIFY(ui->find("sidebarTile_lobby")->property("inGrid").toBool());
        ui->screenshot("live-view-sidebar");
        // The same tile takes the monitor out again, and with the last cell empty there is nothing
        // left to clear.
        ui->click("sidebarTile_lobby");
        QVERIFY(ui->waitFor("cell_0_empty"));
        QVERIFY(!ui->find("clearButton")->isEnabled());
    }

    void sidebarShowsAFailedLoad() {
        const QString ke = ui->app().session().api().ke().value_or(QString());
        // Set before the refresh, so that the reload is what meets the 500. The path holds the
        // session's own ke.
        fault("POST", QString(R"({"path":"monitor/%1","status":500})").arg(ke).toUtf8());
        ui->click("sidebarRefresh");
        QQuickItem *error = ui->waitFor("sidebarErrorText", 15000);
        QVERIFY(error);
        QVERIFY(!UiDriver::textOf(error).isEmpty());
        ui->screenshot("live-view-sidebar-error");
        // Cleared before the retry, which would otherwise fail in the same way.
        fault("DELETE");
        ui->click("sidebarRetry");
        QVERIFY(ui->waitFor("sidebarTile_front_door", 15000));
    }

    void pickerOffersWhatIsNotInTheGrid() {
        startWith(2);
        ui->click("sidebarTile_front_door");
        QVERIFY(player(0, "front_door"));
        ui->click("cell_1_empty");
        QVERIFY(ui->waitFor("monitorPicker"));
        QVERIFY(ui->waitFor("pickerSection_Active"));
        QVERIFY(ui->waitFor("pickerSection_Offline / Idle"));
        QVERIFY(!ui->find("pickerTile_front_door")); // already in the grid
        QVERIFY(ui->find("pickerTile_lobby")->isEnabled());
        QVERIFY(!ui->find("pickerTile_backyard")->isEnabled());
        ui->screenshot("live-view-picker");
        // Only front_door matches "front", and it is in the grid already, so the search covers
        // just what the picker offers.
        ui->focusAndType("pickerSearch", "front");
        QVERIFY(ui->waitForText("pickerEmpty", "No matches"));
        ui->click("pickerClose");
        QVERIFY(ui->waitGone("monitorPicker"));
        QVERIFY(ui->find("cell_1_empty")); // closed without a choice

        ui->click("cell_1_empty");
        QVERIFY(ui->waitFor("pickerTile_lobby"));
        QVERIFY2(ui->find("pickerSearch") && UiDriver::textOf(ui->find("pickerSearch")).isEmpty(),
                 "the search ends with the sheet");
        ui->click("pickerTile_lobby");
        QVERIFY(player(1, "lobby"));
        QVERIFY(ui->waitGone("monitorPicker"));
    }

    void keys() {
        startWith(2);
        QQuickItem *grid = ui->waitFor("streamGrid");
        // Without the focus on the grid the key presses below could go to another item.
        grid->forceActiveFocus();
        ui->press(Qt::Key_F);
        QVERIFY(player(0, "front_door"));
        ui->press(Qt::Key_3);
        // 3 chooses 3×3, whose last cell is 8; it stays empty because only four monitors are
        // active.
        QVERIFY(ui->waitFor("cell_8_empty"));
        ui->press(Qt::Key_2);
        QVERIFY(ui->waitGone("cell_8_empty"));
        ui->press(Qt::Key_Right); // the first arrow focuses cell 0
        // Focus goes from cell 0 to 1, and Down then adds a row of two: 1 + 2 = 3, where warehouse
        // is.
        ui->press(Qt::Key_Right);
        ui->press(Qt::Key_Down);
        QTRY_VERIFY(ui->find("cell_3_warehouse")->property("focused").toBool());
        ui->press(Qt::Key_Delete);
        QVERIFY(ui->waitFor("cell_3_empty"));
        // Leaves the emptied cell 3 for the filled one above it, so that Return has a stream to
        // show.
        ui->press(Qt::Key_Up);
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitFor("fullscreenStream"));
        ui->screenshot("live-view-fullscreen");
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("fullscreenStream"));
        ui->press(Qt::Key_C);
        QTRY_VERIFY(ui->find("cycleChip")->property("highlighted").toBool());
        // Switched off again, or the pages would go on turning during the next tests.
        ui->press(Qt::Key_C);
        QTRY_VERIFY(!ui->find("cycleChip")->property("highlighted").toBool());
    }

    // What the real-time socket publishes reaches the cells at once.
    void socketMessagesReachTheCells() {
        startWith(2);
        ui->click("sidebarTile_driveway");
        QQuickItem *cell = ui->waitFor("cell_0_driveway", 15000);
        QVERIFY(cell);
        QCOMPARE(cell->property("statusKind").toInt(), int(MonitorStatus::Recording));
        KorvaneSocket &socket = ui->app().session().socket();
        // The signal is emitted by the test itself, so only the app hears of the change; the
        // server's own state stays as it was.
        Q_EMIT socket.events(
            Json{{"f", "monitor_status"}, {"mid", "driveway"}, {"status", "idle"}});
        QTRY_COMPARE(cell->property("statusKind").toInt(), int(MonitorStatus::Idle));
        QCOMPARE(ui->find("cell_0_driveway"), cell); // the same cell: its player runs on
        QVERIFY(!ui->find("sidebarTile_driveway")->property("active").toBool());

        Q_EMIT socket.events(Json{{"f", "detector_trigger"}, {"mid", "driveway"}});
        QTRY_VERIFY(cell->property("motion").toBool());
        ui->screenshot("live-view-motion");
        // No message ends the motion: the mark has to go out by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!cell->property("motion").toBool(), 10000);
        // Driveway is made active again for the tests that follow, which expect it when the grid
        // is filled.
        Q_EMIT socket.events(
            Json{{"f", "monitor_status"}, {"mid", "driveway"}, {"status", "recording"}});
        QTRY_COMPARE(cell->property("statusKind").toInt(), int(MonitorStatus::Recording));
    }

    void hoverShowsNameAndButtons() {
        startWith(2);
        ui->click("sidebarTile_driveway");
        QQuickItem *cell = ui->waitFor("cell_0_driveway", 15000);
        QVERIFY(cell);
        QVERIFY(!ui->find("cell_0_driveway_overlay")); // hidden until pointed at
        // Mouse events take window coordinates, so the cell's centre is mapped out of the cell's
        // own.
        const QPoint centre =
            cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint();
        QTest::mouseMove(ui->window(), centre);
        QVERIFY(ui->waitFor("cell_0_driveway_overlay"));
        QVERIFY(ui->find("cell_0_driveway_change")->isEnabled());
        ui->screenshot("live-view-hover");

        // With no other active monitor there is nothing to change to.
        KorvaneSocket &socket = ui->app().session().socket();
        const QStringList others{"front_door", "lobby", "warehouse"};
        for (const QString &mid : others)
            Q_EMIT socket.events(
                Json{{"f", "monitor_status"}, {"mid", toStd(mid)}, {"status", "idle"}});
        QTRY_VERIFY(!ui->find("cell_0_driveway_change")->isEnabled());
        // Any of the active states will do to bring the three back; later tests fill the grid with
        // them.
        for (const QString &mid : others)
            Q_EMIT socket.events(
                Json{{"f", "monitor_status"}, {"mid", toStd(mid)}, {"status", "watching"}});

        ui->click("cell_0_driveway_remove");
        QVERIFY(ui->waitFor("cell_0_empty"));
        // Removing a cell has to close its player, not just hide it.
        QVERIFY(waitForPlayers(0));
    }

    // "Remember" keeps the layout and the cells for the next visit, restored by mid.
    void rememberedCellsComeBack() {
        startWith(3);
        // Lobby goes first, against the list order, so a restored grid differs from one that was
        // merely filled from the list.
        ui->click("sidebarTile_lobby");
        ui->click("sidebarTile_front_door");
        QVERIFY(player(1, "front_door"));
        ui->click("rememberChip");
        QTRY_VERIFY(ui->find("rememberChip")->property("highlighted").toBool());
        ui->click("rail_Monitors");
        // All players are closed before the return, so those found afterwards were made by the
        // restore.
        QVERIFY(waitForPlayers(0));
        ui->click("rail_Live View");
        QVERIFY(player(0, "lobby"));
        QVERIFY(player(1, "front_door"));
        QVERIFY(ui->find("cell_8_empty"));
        QVERIFY(ui->find("rememberChip")->property("highlighted").toBool());
        ui->click("rememberChip");
        QTRY_VERIFY(!ui->find("rememberChip")->property("highlighted").toBool());
        ui->click("rail_Monitors");
        ui->click("rail_Live View");
        QVERIFY(ui->waitFor("cell_8_empty", 15000)); // the layout still counts
        // With the monitors loaded, an empty cell 0 means nothing was restored; checked earlier,
        // it could be empty just because the list was not there yet.
        QVERIFY(ui->waitFor("sidebarTile_lobby", 15000));
        QVERIFY(ui->find("cell_0_empty"));
        // The layout is kept between visits even without "Remember", so it is set back to 2×2.
        ui->click("layoutChip_2");
    }

    // "Cycle" turns the page at once and then at every tick of its timer.
    void cycleTurnsPages() {
        startWith(1);
        auto *tab = ui->waitFor("liveViewTab")->findChild<LiveViewTab *>();
        QVERIFY(tab);
        // Each turn must come within the 15 s that player() waits; at the 20 s set at the end it
        // would not.
        tab->setCyclePeriod(1000);
        ui->click("cycleChip");
        QVERIFY(player(0, "front_door"));
        QVERIFY(player(0, "driveway")); // the next tick
        QVERIFY(player(0, "lobby"));
        ui->click("cycleChip");
        QTRY_VERIFY(!ui->find("cycleChip")->property("highlighted").toBool());
        tab->setCyclePeriod(20000);
    }

    // Remembered cells come back even for monitors that could not be placed by hand: an
    // inactive one, one that cannot be played; an unknown id leaves its cell empty.
    void restoredCellsThatCannotPlay() {
        startWith(2);
        // The page is left before its store is written, so that opening it again reads the new
        // layout.
        ui->click("rail_Monitors");
        // What the live view of this server keeps.
        LiveViewStore({}, KnownServer{ui->app().session().api().base()}.key())
            .writeLayout(2, {"loading_dock", "gone", "backyard", ""});
        ui->click("rail_Live View");
        QVERIFY(ui->waitForText("cell_0_loading_dock_unsupported", "b64 not supported", 15000));
        QVERIFY(ui->find("cell_1_empty"));
        // The third entry lands in cell 2, the first of the second row, as the y comparison below
        // confirms.
        QVERIFY(player(2, "backyard")); // idle, yet shown
        // The grid places cells it has just made on its next layout pass.
        QTRY_VERIFY(ui->find("cell_2_backyard")->y() > ui->find("cell_0_loading_dock")->y());
        ui->screenshot("live-view-restored");
        QTest::mouseDClick(ui->window(), Qt::LeftButton, {},
                           ui->find("cell_0_loading_dock")->mapToScene(QPointF(20, 20)).toPoint());
        // Something that must not appear cannot be waited for, so it gets a short time in which it
        // could.
        QTest::qWait(300);
        QVERIFY(!ui->find("fullscreenStream"));
        // The stored cells came back with "Remember" on; off again, they do not return in later
        // tests.
        ui->click("rememberChip");
        QTRY_VERIFY(!ui->find("rememberChip")->property("highlighted").toBool());
    }

    void narrowWindowHidesThePanel() {
        ui->resize(660, 700);
        QVERIFY(ui->waitGone("monitorSidebar"));
        ui->screenshot("live-view-narrow");
        // Widening brings the panel back without a click; the button then hides and shows it by
        // hand.
        ui->resize(1280, 800);
        QVERIFY(ui->waitFor("monitorSidebar"));
        ui->click("livePanelButton");
        QVERIFY(ui->waitGone("monitorSidebar"));
        ui->click("livePanelButton");
        QVERIFY(ui->waitFor("monitorSidebar"));
    }

    // The server goes away under a full 2×2 grid and comes back with its sessions: every tile
    // shows its badge while it reconnects and plays again without a click.
    void everyTileHealsAfterAServerRestart() {
        startWith(2);
        ui->click("fillAllButton");
        const QStringList mids{"front_door", "driveway", "lobby", "warehouse"};
        // Held from before the restart: a tile that was destroyed and rebuilt would leave a null
        // here, and `playing` would stay false.
        QList<QPointer<QQuickItem>> tiles;
        for (int i = 0; i < mids.size(); ++i)
            tiles.append(player(i, mids[i]));
        QVERIFY(waitForPlayers(4));
        const auto playerOf = [](QQuickItem *tile) {
            return qvariant_cast<MediaPlayer *>(tile->property("player"));
        };
        const auto watchOf = [](QQuickItem *tile) {
            return qvariant_cast<LiveStreamWatch *>(tile->property("watch"));
        };
        const auto playing = [&] {
            return std::all_of(tiles.cbegin(), tiles.cend(), [&](const QPointer<QQuickItem> &tile) {
                return tile && playerOf(tile)->playing() && !watchOf(tile)->reconnecting();
            });
        };
        QVERIFY(QTest::qWaitFor(playing, 30000));

        // The server may be back before a poll would see a badge, so every state is looked at.
        QList<bool> sawBadge(tiles.size(), false);
        // Ends the connections when the test returns, early or not. It is declared after the lists
        // the lambdas refer to, so it is destroyed before them.
        QObject guard;
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            LiveStreamWatch *watch = watchOf(tiles[i]);
            // The loop's own variables are captured by value, as they are gone when the signal
            // comes; the lists are captured by reference.
            connect(watch, &LiveStreamWatch::stateChanged, &guard, [&, i, watch] {
                // Looked up inside the tile, since every tile's badge has the same name.
                const auto *badge = tiles[i]->findChild<QQuickItem *>("streamStateBadge");
                sawBadge[i] = sawBadge[i] || (watch->reconnecting() && badge && badge->isVisible());
            });
        }
        QVERIFY2(server->restart(), qPrintable(server->error()));
        QVERIFY(QTest::qWaitFor(playing, 60000));
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            QVERIFY2(sawBadge[i], qPrintable(mids[i]));
            // A playing state alone could hide a frozen picture, so the position has to advance by
            // half a second as well.
            const double start = playerOf(tiles[i])->position();
            QVERIFY2(QTest::qWaitFor([&] { return playerOf(tiles[i])->position() > start + 0.5; },
                                     10000),
                     qPrintable(mids[i]));
        }
        QCOMPARE(MpvCore::liveCount(), 4);
        ui->screenshot("live-view-after-server-restart");
    }

    void leavingClosesEveryPlayer() {
        startWith(2);
        ui->click("fillAllButton");
        // Zero players afterwards proves something only if all four were there first.
        QVERIFY(waitForPlayers(4));
        ui->click("rail_Monitors");
        QVERIFY(waitForPlayers(0));
    }
};

// The class with Q_OBJECT lives in this .cpp, so its moc output has to be included here, after the
// class.
KORVANE_UI_TEST_MAIN(TestLiveViewTab)
#include "tst_live_view_tab.moc"
