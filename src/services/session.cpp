#include "services/session.h"

#include "services/korvane_api.h"
#include "services/korvane_socket.h"
#include "services/no_cookie_jar.h"

Session::Session(AppLogger &logger, QObject *parent)
    : QObject(parent), m_logger(logger), m_network(this),
      m_api(new KorvaneApi(logger, m_network, this)), m_socket(new KorvaneSocket(logger, this)) {
    m_network.setCookieJar(new NoCookieJar(&m_network));
}

Session::~Session() {
    dispose();
}

bool Session::isLoggedIn() const {
    return m_api->isAuthenticated();
}

QCoro::Task<void> Session::login(QString endpoint, QString mail, QString password) {
    co_await m_api->login(endpoint, mail, password);
    m_socket->connect(m_api->authToken().value_or(QString()), m_api->base(),
                      m_api->ke().value_or(QString()), m_api->uid().value_or(QString()));
    Q_EMIT changed();
}

void Session::logout() {
    m_socket->disconnect();
    m_api->logout();
    Q_EMIT changed();
}

void Session::dispose() {
    m_socket->dispose();
    QObject::disconnect(this, &Session::changed, nullptr, nullptr);
}
