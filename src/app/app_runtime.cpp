#include "app/app_runtime.h"

#include "app/accessible_item.h"
#include "services/korvane_api.h"
#include "support/address_redaction.h"
#include "widgets/player/graphics_check.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <clocale>

// The player's QML module is linked statically into every program that shows the app.
Q_IMPORT_QML_PLUGIN(Korvane_PlayerPlugin)

int AppRuntime::exec(int argc, char *argv[], const std::function<void(AppRuntime &)> &onStarted) {
    prepareProcess();
    QGuiApplication app(argc, argv);
    prepareApplication();
    AppRuntime runtime;
    if (!runtime.start())
        return 1;
    if (onStarted)
        onStarted(runtime);
    return QGuiApplication::exec();
}

namespace {

// Made once, before the first window, and logged by every runtime.
SceneGraphChoice sceneGraph;

} // namespace

void AppRuntime::prepareProcess() {
    // Hinted glyphs from the font engine: as crisp as the desktop's other text at its sizes, and
    // far cheaper to draw than distance-field text when the window is drawn in software, which
    // matters while a grid of videos redraws the window many times a second.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Korvane Desktop"));
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
}

void AppRuntime::prepareApplication() {
    sceneGraph = PlayerGraphics::chooseSceneGraph(QCoreApplication::arguments());
    AccessibleItem::install();
    // The media player reads numbers in the C locale; Qt sets the user's locale on start-up.
    std::setlocale(LC_NUMERIC, "C");
    // Dates, numbers and texts are written for English (United States) only.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

namespace {

AppLogger &started(AppLogger &logger) {
    logger.info(QStringLiteral("App started"));
    return logger;
}

} // namespace

AppRuntime::AppRuntime() : m_session(started(m_logger)), m_scope(m_logger, m_session) {}

bool AppRuntime::start() {
    QObject::connect(
        &m_engine, &QQmlEngine::warnings, &m_logger, [this](const QList<QQmlError> &errors) {
            // Image and player warnings quote the address they failed on.
            const KorvaneApi &api = m_session.api();
            const QString raw = api.authToken().value_or(QString());
            for (const QQmlError &error : errors) {
                m_logger.warn(
                    textWithoutToken(textWithoutToken(error.toString(), api.tokenSegment()), raw));
            }
        });
    m_logger.info(sceneGraph.reason);
    // Where the app's QML modules are compiled in (the default from Qt 6.5 on).
    m_engine.addImportPath(QStringLiteral(":/qt/qml"));
    m_engine.loadData(QByteArrayLiteral("import Korvane\nKorvaneApp {}"));
    const auto *window = qobject_cast<const QQuickWindow *>(m_engine.rootObjects().value(0));
    if (!window)
        return false;
    if (const QString problem = PlayerGraphics::problemWith(*window); !problem.isEmpty())
        m_logger.error(problem);
    return true;
}
