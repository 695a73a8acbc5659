#pragma once

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>

class AppLogger;
class KorvaneApi;

// The run's sign-in: owns the one HTTP client and the one KorvaneApi, and tells listeners when
// the user signs in or out.
class Session : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loggedIn READ isLoggedIn NOTIFY changed)
public:
    explicit Session(AppLogger &logger, QObject *parent = nullptr);
    ~Session() override;

    [[nodiscard]] AppLogger &logger() const { return m_logger; }
    [[nodiscard]] KorvaneApi &api() const { return *m_api; }
    [[nodiscard]] bool isLoggedIn() const;

    // Rethrows what the sign-in throws; notifies only on success.
    QCoro::Task<void> login(QString endpoint, QString mail, QString password);
    void logout();

Q_SIGNALS:
    void changed();

private:
    AppLogger &m_logger;
    QNetworkAccessManager m_network;
    KorvaneApi *m_api;
};
