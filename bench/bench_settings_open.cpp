// Time for the monitor settings page to show its form beside the time for the monitors tab to
// show its first cards, against the demo server in the same run (interleaved, medians). Both
// load from the server: the tab its monitor list, the page its monitor (and the schema, which
// the first opening fetches and the later ones share). Goal: a ratio of at most 1.5.
// Run it under a display: xvfb-run -a -s "-screen 0 1600x1000x24" bench_settings_open [runs]
#include "await.h"
#include "demo_server_process.h"
#include "demo_sign_in.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "ui_driver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// From `start` to the first frame in which the named item shows.
std::optional<double> timeToShow(UiDriver &ui, const QString &objectName,
                                 const std::function<void()> &start) {
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    std::optional<double> elapsed;
    QElapsedTimer clock;
    QObject::connect(ui.window(), &QQuickWindow::frameSwapped, &loop, [&] {
        QQuickItem *item = ui.find(objectName);
        if (!elapsed && item && item->isVisible()) {
            elapsed = clock.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    clock.start();
    start();
    loop.exec();
    return elapsed;
}

} // namespace

int main(int argc, char *argv[]) {
    UiDriver::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    DemoServerProcess server(8);
    UiDriver ui;
    if (!startAndSignIn(server, ui, {1100, 860}))
        return 1;
    if (!ui.waitFor(QStringLiteral("monitorCard_front_door"), 20000)) {
        std::fprintf(stderr, "no monitor card\n");
        return 1;
    }
    const Monitor monitor = awaitTask(ui.app().session().api().getMonitor("front_door"));

    QQmlComponent page(&ui.app().engine());
    page.setData("import Korvane\nMonitorSettingsScreenView {}\n", QUrl());
    QQmlComponent opener(&ui.app().engine());
    opener.setData(
        "import QtQml\nimport Korvane\nQtObject { function open(page, properties) "
        "{ return Pages.open(page, properties); } function close() { Pages.close(false); } }",
        QUrl());
    std::unique_ptr<QObject> pages(opener.create());
    if (!page.isReady() || !pages) {
        std::fprintf(stderr, "%s%s\n", qPrintable(page.errorString()),
                     qPrintable(opener.errorString()));
        return 1;
    }

    const QVariantMap properties{{"monitor", QVariant::fromValue(monitor)}};
    std::vector<double> tab;
    std::vector<double> settings;
    for (int run = 0; run <= runs; ++run) {
        // The monitors tab, shown anew from another destination.
        ui.click(QStringLiteral("rail_Logs"));
        ui.waitGone(QStringLiteral("monitorCard_front_door"));
        QTest::qWait(100);
        const auto tabMs = timeToShow(ui, QStringLiteral("monitorCard_front_door"),
                                      [&] { ui.click(QStringLiteral("rail_Monitors")); });
        QTest::qWait(100);
        // The settings page over it, until its form shows.
        const auto settingsMs = timeToShow(ui, QStringLiteral("fld-name"), [&] {
            QMetaObject::invokeMethod(pages.get(), "open",
                                      Q_ARG(QVariant, QVariant::fromValue(&page)),
                                      Q_ARG(QVariant, properties));
        });
        QMetaObject::invokeMethod(pages.get(), "close");
        ui.waitGone(QStringLiteral("monitorSettingsScreen"));
        if (!tabMs || !settingsMs) {
            std::fprintf(stderr, "run %d timed out\n", run);
            return 1;
        }
        if (run == 0)
            continue; // the first run loads the QML types and the schema once
        tab.push_back(*tabMs);
        settings.push_back(*settingsMs);
    }
    const double tabMedian = median(tab);
    const double settingsMedian = median(settings);
    std::printf("runs: %d (after one warm-up)\n", runs);
    std::printf("monitors tab to its first card:   %.1f ms (median)\n", tabMedian);
    std::printf("settings page to its form:        %.1f ms (median)\n", settingsMedian);
    std::printf("ratio settings / monitors tab:    %.2f (goal <= 1.5)\n",
                settingsMedian / tabMedian);
    return 0;
}
