#include "services/session.h"

#include "services/korvane_api.h"

Session::Session(AppLogger &logger, QObject *parent)
    : QObject(parent), m_logger(logger), m_api(new KorvaneApi(logger, m_network, this)) {}

Session::~Session() = default;

bool Session::isLoggedIn() const {
    return m_api->isAuthenticated();
}

QCoro::Task<void> Session::login(QString endpoint, QString mail, QString password) {
    co_await m_api->login(endpoint, mail, password);
    Q_EMIT changed();
}

void Session::logout() {
    m_api->logout();
    Q_EMIT changed();
}
