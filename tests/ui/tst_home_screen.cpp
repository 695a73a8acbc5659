#include "accessibility_check.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "test_http_server.h"
#include "theme/app_theme.h"
#include "ui_driver.h"

#include <QPointer>
#include <QQmlComponent>
#include <QTest>
#include <optional>

using namespace std::chrono_literals;

class TestHomeScreen : public QObject {
    Q_OBJECT

    std::optional<UiDriver> ui;
    TestHttpServer server;

    void signIn() { QVERIFY(ui->signIn(server.baseUrl())); }

    // The view the shell shows, and the destination it was built for.
    QQuickItem *shownView() const {
        QQuickItem *host = ui->find("destinationHost");
        return host ? host->property("view").value<QQuickItem *>() : nullptr;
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
        for (const QString label : {"Live View", "Map", "FileBin", "Account", "Users", "API Keys",
                                    "Logs", "ONVIF", "Monitors"}) {
            ui->click("rail_" + label);
            QVERIFY2(waitForDestination(label), qPrintable(label));
        }
    }

    void boundaryAt720RebuildsTheDestination() {
        ui->click("rail_Logs");
        QVERIFY(waitForDestination("Logs"));
        QPointer<QQuickItem> before = shownView();

        ui->resize(720, 700);
        QVERIFY(ui->find("railArrangement"));
        QCOMPARE(shownView(), before.data()); // same arrangement, same view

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
        QVERIFY(ui->waitGone("drawer_Map"));
        ui->screenshot("shell-narrow");
    }

    void controlsAreNamedAsTheyRead() {
        ui->resize(1000, 700);
        QVERIFY(ui->waitFor("railArrangement"));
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
        ui->click(ui->waitFor("drawer_ONVIF"));
        QVERIFY(waitForDestination("ONVIF"));
        ui->click("menuButton");
        ui->click(ui->waitFor("drawerSignOut"));
        QVERIFY(ui->waitFor("loginScreen"));
        QVERIFY(!ui->app().session().isLoggedIn());
        signIn();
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
        broken.setData("import Korvane\nMissingView {}\n", QUrl(QStringLiteral("Broken.qml")));
        QMetaObject::invokeMethod(host, "show", Q_ARG(QQmlComponent *, &broken),
                                  Q_ARG(QVariant, QVariantMap()));
        QQuickItem *error = ui->waitFor("viewError");
        QVERIFY(error);
        QVERIFY(error->property("text").toString().contains("MissingView"));
        ui->screenshot("view-error");
        // The rest of the window keeps working.
        ui->click("rail_Map");
        QVERIFY(waitForDestination("Map"));
        QVERIFY(!ui->find("viewError"));
    }

    void darkShell() {
        AppTheme::instance()->setDark(true);
        ui->screenshot("shell-wide-dark");
        AppTheme::instance()->setDark(false);
    }
};

KORVANE_UI_TEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
