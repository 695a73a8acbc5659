#include "widgets/player/graphics_check.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace PlayerGraphics {

void requireOpenGL() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

QString problemWith(const QQuickWindow &window) {
    // Before the scene graph starts the window reports the API it was asked for.
    const QSGRendererInterface *renderer = window.rendererInterface();
    const auto api = renderer ? renderer->graphicsApi() : QQuickWindow::graphicsApi();
    if (api == QSGRendererInterface::OpenGL)
        return {};
    return QStringLiteral("Video cannot be shown: the window does not draw with OpenGL "
                          "(graphics API %1), which the media player needs.")
        .arg(int(api));
}

} // namespace PlayerGraphics
