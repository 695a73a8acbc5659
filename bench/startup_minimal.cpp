// The reference: a minimal Qt Quick window reporting its first frame, on OpenGL or, with
// KORVANE_SCENE_GRAPH=software, on Qt Quick's software adaptation.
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
    engine.loadData("import QtQuick\nWindow { width: 1100; height: 740; visible: true; "
                    "Text { anchors.centerIn: parent; text: \"Hello\" } }");
    reportFirstFrameAndQuit(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return QGuiApplication::exec();
}
