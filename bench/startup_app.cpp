// Starts the client exactly as main() does and reports the scene graph it chose and its first
// rendered frame of the sign-in screen. Timed from outside by bench_startup.
#include "app/app_runtime.h"
#include "first_frame.h"

#include <QQuickItem>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(KorvanePlugin)

int main(int argc, char *argv[]) {
    return AppRuntime::exec(argc, argv, [](AppRuntime &runtime) {
        auto *window = qobject_cast<QQuickWindow *>(runtime.engine().rootObjects().constFirst());
        if (!window->findChild<QQuickItem *>(QStringLiteral("loginScreen")))
            qFatal("the sign-in screen is not shown");
        for (const AppLogRecord &record : runtime.logger().records()) {
            if (record.message.startsWith(QLatin1String("Scene graph: ")))
                std::printf("%s\n", qPrintable(record.message));
        }
        reportFirstFrameAndQuit(window);
    });
}
