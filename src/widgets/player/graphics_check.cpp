#include "widgets/player/graphics_check.h"

#include <QDir>
#include <QFileInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace PlayerGraphics {

SceneGraphChoice chooseSceneGraph(const QStringList &arguments) {
    const auto request = SceneGraphRule::requestFrom(
        arguments, qEnvironmentVariable(SceneGraphRule::environmentVariable));
    // A request that settles it, or a machine without a GPU, spares making an OpenGL context to
    // look at: loading Mesa's software rasterizer for it costs a third of the start-up.
    const bool forced = SceneGraphRule::forced(request).has_value();
    const bool gpuDevice = forced || hasGpuDevice();
    const SceneGraphChoice choice = SceneGraphRule::choose(
        request, gpuDevice, forced || !gpuDevice ? std::nullopt : openGLRenderer());
    QQuickWindow::setGraphicsApi(choice.graph == SceneGraph::Software
                                     ? QSGRendererInterface::Software
                                     : QSGRendererInterface::OpenGL);
    return choice;
}

bool hasGpuDevice() {
    // Mesa reaches a GPU only through a DRM node; NVIDIA's own driver may have only its nodes.
    return !QDir(QStringLiteral("/dev/dri")).isEmpty(QDir::System | QDir::NoDotAndDotDot) ||
           QFileInfo::exists(QStringLiteral("/dev/nvidia0"));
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
