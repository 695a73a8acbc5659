/*
 * Walks the signed-in shell through its two arrangements, a rail from 720 pixels wide and a drawer
 * below that, and checks navigation, scrolling, sign-out and the error box. One UiDriver and one
 * local HTTP server serve all tests, so window size, destination and sign-in carry over from one
 * test to the next in declaration order. Tests that sign out therefore sign in again before they
 * end. Most checks go through shownView(), which reads the current view from the destination host,
 * and waitForDestination(), which polls that view's title.
 */
#include "accessibility_check.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "test_http_server.h"
#include "theme/app_theme.h"
#include "ui_driver.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QTest>
#include <QWheelEvent>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Each label does three jobs: it is the suffix of the rail_ and drawer_ object names, the title
// expected of the view, and the order of the tour in railNavigates(). The first one must stay the
// destination shown after signing in.
const QStringList destinationLabels{"Monitors", "Live View", "Map",  "FileBin", "Account",
                                    "Users",    "API Keys",  "Logs", "ONVIF"};

} // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT

    std::optional<UiDriver> ui;
    TestHttpServer server;

    void signIn() { QVERIFY(ui->signIn(server.baseUrl())); }

    // The view the shell shows, and the destination it was built for.
    QQuickItem *shownView() const {
        // Gives null while there is no host, so callers that poll must allow for it.
        QQuickItem *host = ui->find("destinationHost");
        return host ? host->property("view").value<QQuickItem *>() : nullptr;
    }
    // Turns the mouse wheel over the column of `entry` until `item` lies wholly inside the
    // window.
    bool wheelUntilShown(QQuickItem *entry, QQuickItem *item) const {
        const QRectF window(QPointF(0, 0), ui->window()->size());
        // Only the horizontal centre of the entry is used, with the middle of the window as
        // height: y is 210 in a window 420 high. The pointer thus stays over the column even after
        // the entry itself has scrolled out of sight.
        const QPointF at(entry->mapToScene(QPointF(entry->width() / 2, 0)).x(),
                         window.height() / 2);
        quint64 notches = 0;
        // The condition does the work as well as the test: each poll that finds the item not
        // wholly visible turns the wheel one more notch, and events are processed between polls so
        // the column can move. It gives false if the default wait runs out.
        return QTest::qWaitFor([&] {
            if (window.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))))
                return true;
            // An angle of -120 is one standard notch downwards. Since the wheel never turns back,
            // items must be sought from top to bottom.
            QWheelEvent wheel(at, ui->window()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // A fresh time for each notch: Flickable reads equal times as one gesture.
            wheel.setTimestamp(++notches * 1000);
            QGuiApplication::sendEvent(ui->window(), &wheel);
            return false;
        });
    }
    // The entries of the rail or drawer ("rail_", "drawer_") that are missing or squashed.
    QStringList squashedEntries(const QString &prefix) const {
        QStringList squashed;
        for (const QString &label : destinationLabels) {
            QQuickItem *entry = ui->find(prefix + label);
            // An entry lower than its implicit height has been compressed by the layout; a missing
            // one is reported the same way.
            if (!entry || entry->height() < entry->implicitHeight())
                squashed << label;
        }
        return squashed;
    }

    bool waitForDestination(const QString &label) const {
        return QTest::qWaitFor([&] {
            QQuickItem *view = shownView();
            return view && view->property("title").toString() == label;
        });
    }

private Q_SLOTS:
    void initTestCase() {
        ui.emplace();
        ui->app().session().api().setTimeoutUnit(10ms);
        // The answer has to be in place before signIn() sends its request.
        server.respond(signInAnswer("t", "k"));
        ui->resize(1000, 700);
        signIn();
    }

    void startsOnMonitorsWithTheRail() {
        QVERIFY(ui->find("railArrangement"));
        QVERIFY(waitForDestination("Monitors"));
        ui->screenshot("shell-wide");
    }

    void railNavigates() {
        // Every destination, ending where the shell starts.
        const QStringList labels = destinationLabels.mid(1) << destinationLabels.first();
        for (const QString &label : labels) {
            ui->click("rail_" + label);
            // The label is the failure message, so a broken destination is named in the log.
            QVERIFY2(waitForDestination(label), qPrintable(label));
        }
    }

    void boundaryAt720RebuildsTheDestination() {
        ui->click("rail_Logs");
        QVERIFY(waitForDestination("Logs"));
        // A QPointer turns null when its item is destroyed, which tells a view that was rebuilt
        // from one that was only moved to the other arrangement.
        QPointer<QQuickItem> before = shownView();

        ui->resize(720, 700);
        QVERIFY(ui->find("railArrangement"));
        QCOMPARE(shownView(), before.data()); // same arrangement, same view

        // One pixel less crosses the boundary: 720 still has the rail, 719 has the drawer. The way
        // back from 719 to 720 is checked below, with a fresh pointer to the drawer's view.
        ui->resize(719, 700);
        QVERIFY(ui->waitFor("drawerArrangement"));
        QVERIFY(!ui->find("railArrangement"));
        QVERIFY(waitForDestination("Logs"));
        QVERIFY(before.isNull()); // the view was built anew
        QVERIFY(ui->waitForText("topBarTitle", "Logs"));

        before = shownView();
        ui->resize(720, 700);
        QVERIFY(ui->waitFor("railArrangement"));
        QVERIFY(waitForDestination("Logs"));
        QVERIFY(before.isNull());
    }

    void drawerNavigatesAndCloses() {
        ui->resize(600, 700);
        QVERIFY(ui->waitFor("drawerArrangement"));
        ui->click("menuButton");
        QVERIFY(ui->waitFor("drawer_Map"));
        ui->screenshot("shell-narrow-drawer");
        ui->click("drawer_Map");
        QVERIFY(waitForDestination("Map"));
        // Choosing an entry must also close the drawer, without a further click.
        QVERIFY(ui->waitGone("drawer_Map"));
        ui->screenshot("shell-narrow");
    }

    // The shortest window: the rail and the drawer scroll instead of squashing their entries.
    void shortWindowScrollsTheRailAndTheDrawer() {
        ui->resize(1000, 420);
        QVERIFY(ui->waitFor("railArrangement"));
        // The new height arrives asynchronously. Measuring the entries earlier could look at the
        // old, taller layout and miss any squashing.
        QTRY_COMPARE(ui->window()->height(), 420);
        QCOMPARE(squashedEntries("rail_"), QStringList());
        QQuickItem *rail = ui->find("rail_Monitors");
        QVERIFY(wheelUntilShown(rail, ui->find("rail_ONVIF")));
        ui->click("rail_ONVIF");
        QVERIFY(waitForDestination("ONVIF"));
        // The sign-out button is sought after ONVIF because the wheel goes only downwards. The
        // rail entry found earlier still serves, as changing the destination keeps the rail.
        QVERIFY(wheelUntilShown(rail, ui->find("signOutButton")));
        ui->screenshot("shell-short-rail");
        ui->click("signOutButton");
        QVERIFY(ui->waitFor("loginScreen"));
        // Signing out ended the session, and the drawer half needs the shell again.
        signIn();

        ui->resize(600, 420);
        QVERIFY(ui->waitFor("drawerArrangement"));
        ui->click("menuButton");
        QVERIFY(ui->waitFor("drawerSignOut"));
        QCOMPARE(squashedEntries("drawer_"), QStringList());
        QTest::qWait(400); // the drawer slides in
        QVERIFY(wheelUntilShown(ui->find("drawer_Monitors"), ui->find("drawer_ONVIF")));
        ui->click("drawer_ONVIF");
        QVERIFY(waitForDestination("ONVIF"));
        QVERIFY(ui->waitGone("drawer_ONVIF"));
        // Choosing ONVIF closed the drawer, so it is opened a second time to reach its sign-out
        // entry.
        ui->click("menuButton");
        QVERIFY(ui->waitFor("drawerSignOut"));
        QTest::qWait(400);
        QVERIFY(wheelUntilShown(ui->find("drawer_Monitors"), ui->find("drawerSignOut")));
        ui->screenshot("shell-short-drawer");
        ui->click("drawerSignOut");
        QVERIFY(ui->waitFor("loginScreen"));
        signIn();
        QVERIFY(waitForDestination("Monitors"));
        ui->resize(1000, 700);
    }

    void controlsAreNamedAsTheyRead() {
        ui->resize(1000, 700);
        QVERIFY(ui->waitFor("railArrangement"));
        // Problems from both arrangements are gathered and judged at the end, so one run lists
        // them all and the drawer is already closed if the check fails.
        QStringList problems = accessibilityProblems(ui->visibleItems());
        ui->resize(600, 700);
        QVERIFY(ui->waitFor("drawerArrangement"));
        ui->click("menuButton");
        QVERIFY(ui->waitFor("drawerSignOut"));
        QTest::qWait(400); // the drawer slides in
        problems += accessibilityProblems(ui->visibleItems());
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("drawerSignOut"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void signOutFromTheDrawerAndBackToMonitors() {
        ui->resize(600, 700);
        ui->click("menuButton");
        // The drawer's entries are waited for, since they appear only after the menu button is
        // clicked.
        ui->click(ui->waitFor("drawer_ONVIF"));
        QVERIFY(waitForDestination("ONVIF"));
        ui->click("menuButton");
        ui->click(ui->waitFor("drawerSignOut"));
        QVERIFY(ui->waitFor("loginScreen"));
        QVERIFY(!ui->app().session().isLoggedIn());
        signIn();
        // The session ended on ONVIF, so landing on Monitors shows that a new sign-in does not
        // resume the old destination.
        QVERIFY(waitForDestination("Monitors"));
    }

    void signOutFromTheRail() {
        ui->resize(1000, 700);
        QVERIFY(ui->waitFor("railArrangement"));
        ui->click("rail_Users");
        ui->click("signOutButton");
        QVERIFY(ui->waitFor("loginScreen"));
        signIn();
        QVERIFY(waitForDestination("Monitors"));
    }

    void aViewThatCannotBeBuiltShowsTheErrorBox() {
        QQuickItem *host = ui->waitFor("destinationHost");
        // A view whose type is missing, as a misspelt or absent file would be.
        QQmlComponent broken(&ui->app().engine());
        // The QML text is compiled from memory; the URL names its origin in error messages.
        broken.setData("import Korvane\nMissingView {}\n", QUrl(QStringLiteral("Broken.qml")));
        // The host is known here only as a QQuickItem, so its show function is called by name, and
        // the argument types must match what it declares.
        QMetaObject::invokeMethod(host, "show", Q_ARG(QQmlComponent *, &broken),
                                  Q_ARG(QVariant, QVariantMap()));
        QQuickItem *error = ui->waitFor("viewError");
        QVERIFY(error);
        QVERIFY(error->property("text").toString().contains("MissingView"));
        ui->screenshot("view-error");
        // The rest of the window keeps working.
        ui->click("rail_Map");
        QVERIFY(waitForDestination("Map"));
        // Moving to a working destination must also take the error box away.
        QVERIFY(!ui->find("viewError"));
    }

    void darkShell() {
        // The theme is shared by the whole process, so it is set back to light once the picture is
        // taken.
        AppTheme::instance()->setDark(true);
        ui->screenshot("shell-wide-dark");
        AppTheme::instance()->setDark(false);
    }
};

KORVANE_UI_TEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
