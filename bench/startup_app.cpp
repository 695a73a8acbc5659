// Starts the client exactly as main() does and reports its first rendered frame of the sign-in
// screen. Timed from outside by bench_startup.
#include "app/app_runtime.h"
#include "first_frame.h"

#include <QQuickItem>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(KorvanePlugin)

int main(int argc, char *argv[]) {
    return AppRuntime::exec(argc, argv, [](AppRuntime &runtime) {
        auto *window = qobject_cast<QQuickWindow *>(runtime.engine().rootObjects().constFirst());
        if (!window->findChild<QQuickItem *>(QStringLiteral("loginScreen")))
            qFatal("the sign-in screen is not shown");
        reportFirstFrameAndQuit(window);
    });
}
