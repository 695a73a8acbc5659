// Start-up to the first rendered frame of the sign-in screen, beside the same measure for a
// minimal Qt Quick window on each scene graph, all started the same way in the same run. The app
// runs as the machine makes it choose (probing OpenGL's renderer) and with each scene graph set
// (no probe). Prints medians and ratios.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from starting the program to its "frame" line; negative on failure. The lines
// before it go to `said`.
double timeToFirstFrame(const QString &program, const QStringList &arguments,
                        const QProcessEnvironment &environment, QString *said = nullptr) {
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray output;
    while (process.waitForReadyRead(30000)) {
        output += process.readAll();
        if (output.contains("frame")) {
            const double elapsed = clock.nsecsElapsed() / 1e6;
            process.waitForFinished(10000);
            if (said)
                *said = QString::fromUtf8(output.left(output.indexOf("frame"))).trimmed();
            return elapsed;
        }
    }
    process.kill();
    process.waitForFinished();
    return -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QProcessEnvironment withSceneGraph(QProcessEnvironment environment, const QString &sceneGraph) {
    if (sceneGraph.isEmpty())
        environment.remove(QStringLiteral("KORVANE_SCENE_GRAPH"));
    else
        environment.insert(QStringLiteral("KORVANE_SCENE_GRAPH"), sceneGraph);
    return environment;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString dir = QCoreApplication::applicationDirPath();
    QTemporaryDir config; // the client's preferences stay out of the user's
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const QString client = dir + QStringLiteral("/bench_startup_app");
    const QString minimal = dir + QStringLiteral("/bench_startup_minimal");
    struct Subject {
        const char *what;
        QString program;
        QStringList arguments;
        QProcessEnvironment environment;
        std::vector<double> times;
    };
    // The app as it chooses (probing OpenGL), and told the scene graph (no probe).
    std::vector<Subject> subjects{
        {"sign-in screen, the machine's choice", client, {}, withSceneGraph(environment, {}), {}},
        {"sign-in screen, software set",
         client,
         {},
         withSceneGraph(environment, QStringLiteral("software")),
         {}},
        {"sign-in screen, OpenGL set",
         client,
         {},
         withSceneGraph(environment, QStringLiteral("opengl")),
         {}},
        {"minimal Qt Quick, software",
         minimal,
         {},
         withSceneGraph(environment, QStringLiteral("software")),
         {}},
        {"minimal Qt Quick, OpenGL",
         minimal,
         {},
         withSceneGraph(environment, QStringLiteral("opengl")),
         {}},
        // Not a goal's reference: how much of the app's start-up the style's controls take.
        {"minimal Material form, software",
         minimal,
         {QStringLiteral("--form")},
         withSceneGraph(environment, QStringLiteral("software")),
         {}},
    };
    QString choice;
    for (int run = 0; run < runs; ++run) { // interleaved, so all see the same machine
        for (Subject &subject : subjects) {
            const double ms =
                timeToFirstFrame(subject.program, subject.arguments, subject.environment,
                                 &subject == &subjects[0] ? &choice : nullptr);
            if (ms < 0) {
                std::fprintf(stderr, "a run of %s did not render a frame\n", subject.what);
                return 1;
            }
            subject.times.push_back(ms);
        }
    }
    std::printf("start-up to first frame, median of %d runs (%s)\n", runs, qPrintable(choice));
    for (const Subject &subject : subjects)
        std::printf("  %-38s %8.1f ms\n", subject.what, median(subject.times));
    const bool software = choice.startsWith(QStringLiteral("Scene graph: software"));
    const double chosen = median(subjects[0].times);
    const double sameMinimal = median(subjects[software ? 3 : 4].times);
    std::printf("ratios (goal: <= 1.5)\n");
    std::printf("  the machine's choice / minimal on the same  %6.2f\n", chosen / sameMinimal);
    std::printf("  the machine's choice / minimal on OpenGL    %6.2f\n",
                chosen / median(subjects[4].times));
    std::printf("  minimal Material form / minimal, software   %6.2f\n",
                median(subjects[5].times) / median(subjects[3].times));
    std::printf("  choosing (probing OpenGL) costs             %6.1f ms\n",
                chosen - median(subjects[software ? 1 : 2].times));
    return 0;
}
