#pragma once

#include "app/app_scope.h"
#include "app/trusted_network_factory.h"
#include "services/app_logger.h"
#include "services/session.h"

#include <QQmlApplicationEngine>
#include <functional>

// What lives for the whole run, created in start-up order: the logger (first record
// "App started"), the app scope with the session, and the QML engine showing the root view.
class AppRuntime {
public:
    // The whole run: process settings, application, runtime, root view, event loop. onStarted
    // sees the runtime once the root view exists.
    static int exec(int argc, char *argv[],
                    const std::function<void(AppRuntime &)> &onStarted = nullptr);

    // Call before the QGuiApplication exists: text rendering, style and application names.
    static void prepareProcess();
    // Call right after the QGuiApplication exists: the scene graph (software or OpenGL, see
    // PlayerGraphics::chooseSceneGraph), accessibility and locale.
    static void prepareApplication();

    AppRuntime();
    ~AppRuntime();
    // Loads the root view; false when it could not be built.
    bool start();

    [[nodiscard]] AppLogger &logger() { return m_logger; }
    [[nodiscard]] Session &session() { return m_session; }
    [[nodiscard]] QQmlApplicationEngine &engine() { return m_engine; }

private:
    // Text that may quote request addresses, without the sign-in's token in either form.
    [[nodiscard]] QString withoutToken(const QString &text) const;

    AppLogger m_logger;
    Session m_session;
    AppScope m_scope;
    TrustedNetworkFactory m_networkFactory{m_session.trust()};
    QQmlApplicationEngine m_engine;
};
