// Starts the client exactly as main() does and prints "frame" once the sign-in screen has been
// rendered, then quits. Timed from outside by bench_startup.
#include "app/app_runtime.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(KorvanePlugin)

int main(int argc, char *argv[]) {
    AppRuntime::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    AppRuntime runtime;
    if (!runtime.start())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(runtime.engine().rootObjects().constFirst());
    if (!window->findChild<QQuickItem *>(QStringLiteral("loginScreen")))
        return 2;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [] {
            std::puts("frame");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        Qt::SingleShotConnection);
    return QGuiApplication::exec();
}
