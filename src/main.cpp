#include "app/app_runtime.h"

#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(KorvanePlugin)

int main(int argc, char *argv[]) {
    AppRuntime::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    AppRuntime runtime;
    if (!runtime.start())
        return 1;
    return QGuiApplication::exec();
}
