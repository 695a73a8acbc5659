/*
 * Publishes the one live scope through a file-level pointer, to QML and C++ alike.
 */
#include "app/app_scope.h"

#include "services/app_logger.h"
#include "services/session.h"

#include <QJSEngine>

namespace {
AppScope *current = nullptr;
}

AppScope::AppScope(AppLogger &logger, Session &session, QObject *parent)
    : QObject(parent), m_logger(logger), m_session(session) {
    Q_ASSERT(!current);
    current = this;
}

AppScope::~AppScope() {
    current = nullptr;
}

AppScope *AppScope::create(QQmlEngine *, QJSEngine *) {
    // Otherwise the QML engine would take ownership and delete the scope.
    QJSEngine::setObjectOwnership(current, QJSEngine::CppOwnership);
    return current;
}

AppScope &AppScope::instance() {
    Q_ASSERT(current);
    return *current;
}

void AppScope::switchServer(const QString &serverKey) {
    // Set before logout(), so whatever sign-out triggers can already take it.
    m_serverToOpen = serverKey;
    m_session.logout();
}
