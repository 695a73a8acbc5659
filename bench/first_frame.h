#pragma once

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

// Prints "frame" once the window's first frame is on screen, then quits: bench_startup times a
// program from its start to this line.
inline void reportFirstFrameAndQuit(QQuickWindow *window) {
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [] {
            std::puts("frame");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        Qt::SingleShotConnection);
}
