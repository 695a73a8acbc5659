#include "app/app_runtime.h"

#include "app/accessible_item.h"
#include "services/korvane_api.h"
#include "support/address_redaction.h"
#include "theme/flat_elevation.h"
#include "widgets/player/graphics_check.h"
#include "widgets/player/media_route.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <clocale>
#include <cstdio>
#include <optional>
#include <vector>

// The player's QML module is linked statically into every program that shows the app.
Q_IMPORT_QML_PLUGIN(Korvane_PlayerPlugin)

namespace {

// Answers --help and --version before the application opens the display, so that both work in a
// terminal without one. Every other argument is left to QGuiApplication (-platform, -style, ...).
std::optional<int> answerCommandLine(int argc, char *argv[]) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Desktop client for the Korvane video surveillance server."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOptions({help, version});
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    parser.parse(arguments); // the options it does not know are Qt's
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (parser.isSet(help)) {
        // The help names the program as the application sees it; the application takes a copy
        // of the arguments, since it removes the options it handles itself.
        std::vector<char *> copy(argv, argv + argc + 1);
        int count = argc;
        const QCoreApplication application(count, copy.data());
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    return std::nullopt;
}

// The icon the build renders in the theme's sizes, for the window and the task bar.
QIcon appIcon() {
    QIcon icon;
    for (const QFileInfo &file : QDir(QStringLiteral(":/app_icon")).entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    return icon;
}

} // namespace

int AppRuntime::exec(int argc, char *argv[], const std::function<void(AppRuntime &)> &onStarted) {
    prepareProcess();
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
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
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
    // Names the installed desktop file, which is how Wayland desktops find the window's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KORVANE_APP_ID));
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
}

void AppRuntime::prepareApplication() {
    sceneGraph = PlayerGraphics::chooseSceneGraph(QCoreApplication::arguments());
    AccessibleItem::install();
    // The media player reads numbers in the C locale; Qt sets the user's locale on start-up.
    std::setlocale(LC_NUMERIC, "C");
    // Dates, numbers and texts are written for English (United States) only.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setWindowIcon(appIcon());
}

namespace {

AppLogger &started(AppLogger &logger) {
    logger.info(QStringLiteral("App started"));
    return logger;
}

} // namespace

AppRuntime::AppRuntime() : m_session(started(m_logger)), m_scope(m_logger, m_session) {
    // The players fetch https media through the session's relay, which judges certificates
    // like every other channel; a stream refused for a sign-in the server no longer knows ends
    // the sign-in.
    MediaRelay &relay = m_session.mediaRelay();
    MediaRoute::install({[&relay](const QString &address) { return relay.route(address); },
                         [&relay](const QString &address) { return relay.refusalFor(address); },
                         [this](const QString &address) { m_session.recheckMedia(address); },
                         [this](const QString &text) { return withoutToken(text); }});
}

QString AppRuntime::withoutToken(const QString &text) const {
    const KorvaneApi &api = m_session.api();
    return textWithoutToken(textWithoutToken(text, api.tokenSegment()),
                            api.authToken().value_or(QString()));
}

AppRuntime::~AppRuntime() {
    MediaRoute::install({});
}

bool AppRuntime::start() {
    m_engine.setNetworkAccessManagerFactory(&m_networkFactory);
    FlatElevation::installWhereNeeded(m_engine);
    QObject::connect(&m_engine, &QQmlEngine::warnings, &m_logger,
                     [this](const QList<QQmlError> &errors) {
                         // Image and player warnings quote the address they failed on.
                         for (const QQmlError &error : errors)
                             m_logger.warn(withoutToken(error.toString()));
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
