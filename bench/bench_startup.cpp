// Start-up to the first rendered frame of the sign-in screen, beside the same measure for a
// minimal Qt Quick window, both started the same way in the same run. Prints medians and ratio.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from starting the program to its "frame" line; negative on failure.
double timeToFirstFrame(const QString &program, const QProcessEnvironment &environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    while (process.waitForReadyRead(30000)) {
        if (process.readAll().contains("frame")) {
            const double elapsed = clock.nsecsElapsed() / 1e6;
            process.waitForFinished(10000);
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

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString dir = QCoreApplication::applicationDirPath();
    QTemporaryDir config; // the client's preferences stay out of the user's
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

    std::vector<double> client, reference;
    for (int run = 0; run < runs; ++run) { // interleaved, so both see the same machine
        const double c = timeToFirstFrame(dir + QStringLiteral("/bench_startup_app"), environment);
        const double r =
            timeToFirstFrame(dir + QStringLiteral("/bench_startup_minimal"), environment);
        if (c < 0 || r < 0) {
            std::fprintf(stderr, "a run did not render a frame\n");
            return 1;
        }
        client.push_back(c);
        reference.push_back(r);
    }
    const double c = median(client), r = median(reference);
    std::printf("start-up to first frame, median of %d runs\n", runs);
    std::printf("  sign-in screen       %8.1f ms\n", c);
    std::printf("  minimal Qt Quick     %8.1f ms\n", r);
    std::printf("  ratio                %8.2f\n", c / r);
    return 0;
}
