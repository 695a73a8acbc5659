#pragma once

#include "services/app_logger.h"
#include "services/password_vault.h"
#include "services/session.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <utility>

class QQmlEngine;
class QJSEngine;

// The app-wide scope: offers the run's logger and session to every view and controller.
class AppScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Session *session READ session CONSTANT)
    Q_PROPERTY(AppLogger *logger READ logger CONSTANT)
public:
    AppScope(AppLogger &logger, Session &session, QObject *parent = nullptr);
    ~AppScope() override;

    static AppScope *create(QQmlEngine *, QJSEngine *);
    // The scope of this run; exists from start-up to the end.
    [[nodiscard]] static AppScope &instance();

    [[nodiscard]] Session *session() const { return &m_session; }
    [[nodiscard]] AppLogger *logger() const { return &m_logger; }
    // The run's remembered passwords.
    [[nodiscard]] PasswordVault &vault() { return m_vault; }

    // Signs out, so that the sign-in screen opens the server with this key (see KnownServer).
    Q_INVOKABLE void switchServer(const QString &serverKey);
    // The server a switch asked for, once; "" when none.
    [[nodiscard]] QString takeServerToOpen() { return std::exchange(m_serverToOpen, {}); }

private:
    AppLogger &m_logger;
    Session &m_session;
    PasswordVault m_vault;
    QString m_serverToOpen;
};
