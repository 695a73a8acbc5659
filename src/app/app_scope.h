#pragma once

#include "services/app_logger.h"
#include "services/session.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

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

private:
    AppLogger &m_logger;
    Session &m_session;
};
