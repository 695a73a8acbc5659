/*
 * Links in the app's QML plugin and returns the runtime's result as the exit code.
 */
#include "app/app_runtime.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(KorvanePlugin)

int main(int argc, char *argv[]) {
    return AppRuntime::exec(argc, argv);
}
