/*
 * Repeats sign-in, video grid and sign-out within one UiDriver, so that whatever outlives a
 * sign-out adds up from cycle to cycle. Each census is taken only after settling, since objects
 * still awaiting deletion would read as growth. The first cycle's census is the baseline, which
 * keeps objects made once and then kept out of the final comparison.
 */
#include "soak_cycles.h"

#include "demo_server_process.h"
#include "live_grid_fill.h"
#include "object_census.h"
#include "process_stats.h"
#include "widgets/player/player_surface.h"

#include <QJSEngine>
#include <cstdio>
#include <malloc.h>

namespace {

// Long enough for deferred deletes, the players' shutdown and the trim after a file ends.
constexpr int settleMs = 5000;
// A second of frames on every tile.
constexpr qint64 framesPerTile = 15;

void settle(UiDriver &ui) {
    QTest::qWait(settleMs);
    ui.app().engine().collectGarbage();
    // The collection may have just posted deletions, and the event loop does not run again before
    // the census, so they are delivered here, for every receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool allShowing(const std::vector<QQuickItem *> &views) {
    // A null view or one without a surface yet counts as not showing; an empty list passes at
    // once.
    return std::all_of(views.begin(), views.end(), [](QQuickItem *view) {
        auto *surface = view ? view->findChild<PlayerSurface *>() : nullptr;
        return surface && surface->framesShown() >= framesPerTile;
    });
}

void printSample(int cycle, const QMap<QString, int> &objects) {
    const struct mallinfo2 heap = mallinfo2();
    int total = 0;
    for (int count : objects)
        total += count;
    std::printf("cycle %2d  resident %6.1f MiB  heap in use %6.1f MiB  free in arenas %6.1f MiB  "
                "mmapped %5.1f MiB  objects %d\n",
                cycle, residentMiB(QStringLiteral("self")), double(heap.uordblks) / (1 << 20),
                double(heap.fordblks) / (1 << 20), double(heap.hblkhd) / (1 << 20), total);
}

void printGrowth(const QMap<QString, int> &first, const QMap<QString, int> &last) {
    std::printf("classes with more live objects than after cycle 1:\n");
    bool any = false;
    for (auto it = last.begin(); it != last.end(); ++it) {
        // A class absent after cycle 1 reads as 0, so a new one prints as "0 -> 2"; one going from
        // 5 to 3 is left out.
        const int before = first.value(it.key());
        if (it.value() > before) {
            std::printf("  %-50s %d -> %d\n", qPrintable(it.key()), before, it.value());
            any = true;
        }
    }
    if (!any)
        std::printf("  none\n");
}

} // namespace

int runSignInCycles(DemoServerProcess &server, int cycles, int tiles) {
    UiDriver ui;
    ui.resize(1600, 1000);
    QMap<QString, int> first;
    QMap<QString, int> last;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        if (!ui.signIn(server.baseUrl(), server.mail(), server.password())) {
            std::fprintf(stderr, "sign-in %d failed\n", cycle);
            return 1;
        }
        const std::vector<QQuickItem *> views = fillLiveGrid(ui, tiles);
        // A timeout is only reported: the cycle still signs out and is sampled.
        if (!QTest::qWaitFor([&] { return allShowing(views); }, 60000))
            std::fprintf(stderr, "cycle %d: not every tile showed frames\n", cycle);
        ui.app().session().logout();
        if (!ui.waitFor(QStringLiteral("loginScreen"))) {
            std::fprintf(stderr, "cycle %d: no sign-in screen after signing out\n", cycle);
            return 1;
        }
        settle(ui);
        last = ObjectCensus::take();
        // With a single cycle both censuses are equal and the growth list says "none".
        if (cycle == 1)
            first = last;
        printSample(cycle, last);
    }
    printGrowth(first, last);
    return 0;
}
