#include "theme/flat_elevation.h"

#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

class ElevationRedirect final : public QQmlAbstractUrlInterceptor {
public:
    QUrl intercept(const QUrl &url, DataType type) override {
        // An interceptor answers with a file, not a type: the stand-in's place in the Korvane
        // module's resources (Qt 6.4 gives no public way to ask a type for its file).
        if (type == QmlFile && url.path().endsWith(effectPath))
            return QUrl(QStringLiteral("qrc:/qt/qml/Korvane/FlatElevation.qml"));
        return url;
    }

private:
    const QString effectPath =
        QStringLiteral("/QtQuick/Controls/Material/impl/ElevationEffect.qml");
};

} // namespace

void FlatElevation::installWhereNeeded(QQmlEngine &engine) {
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software"))
        return;
    // One for the whole run: engines are made and dropped one after another in tests.
    static ElevationRedirect redirect;
    engine.addUrlInterceptor(&redirect);
}
