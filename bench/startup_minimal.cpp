// The references: a minimal Qt Quick window reporting its first frame, on OpenGL or, with
// KORVANE_SCENE_GRAPH=software, on Qt Quick's software adaptation; with "--form", a minimal
// sign-in form of the style's controls instead, which shows what the style itself costs.
#include "first_frame.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSGRendererInterface>

int main(int argc, char *argv[]) {
    QQuickWindow::setGraphicsApi(qgetenv("KORVANE_SCENE_GRAPH") == "software"
                                     ? QSGRendererInterface::Software
                                     : QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    if (QCoreApplication::arguments().contains(QStringLiteral("--form"))) {
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
        engine.loadData(
            "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\n"
            "ApplicationWindow { width: 1100; height: 740; visible: true\n"
            "ColumnLayout { anchors.centerIn: parent\n"
            "Label { text: \"Sign in\" } ComboBox { model: [\"Server\"] }\n"
            "TextField { placeholderText: \"Email\" }\n"
            "TextField { placeholderText: \"Password\"; echoMode: TextInput.Password }\n"
            "CheckBox { text: \"Remember\" } Button { text: \"Sign in\"; highlighted: true } } }");
    } else {
        engine.loadData("import QtQuick\nWindow { width: 1100; height: 740; visible: true; "
                        "Text { anchors.centerIn: parent; text: \"Hello\" } }");
    }
    reportFirstFrameAndQuit(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return QGuiApplication::exec();
}
