#include "widgets/player/graphics_check.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace PlayerGraphics {

SceneGraphChoice chooseSceneGraph(const QStringList &arguments) {
    const auto request = SceneGraphRule::requestFrom(
        arguments, qEnvironmentVariable(SceneGraphRule::environmentVariable));
    // A request that settles it spares making an OpenGL context to look at.
    const SceneGraphChoice choice = SceneGraphRule::choose(
        request, SceneGraphRule::forced(request) ? std::nullopt : openGLRenderer());
    QQuickWindow::setGraphicsApi(choice.graph == SceneGraph::Software
                                     ? QSGRendererInterface::Software
                                     : QSGRendererInterface::OpenGL);
    return choice;
}

std::optional<QString> openGLRenderer() {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return std::nullopt;
    const auto *name =
        reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromUtf8(name) : QString();
    context.doneCurrent();
    return renderer;
}

QString problemWith(const QQuickWindow &window) {
    // Before the scene graph starts the window reports the API it was asked for.
    const QSGRendererInterface *renderer = window.rendererInterface();
    const auto api = renderer ? renderer->graphicsApi() : QQuickWindow::graphicsApi();
    if (api == QSGRendererInterface::OpenGL || api == QSGRendererInterface::Software)
        return {};
    return QStringLiteral("Video cannot be shown: the window draws with graphics API %1, "
                          "neither OpenGL nor Qt Quick's software renderer.")
        .arg(int(api));
}

} // namespace PlayerGraphics
