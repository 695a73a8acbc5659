#include "screens/signin/login_screen.h"

#include "app/app_scope.h"
#include "services/known_servers.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/preferences.h"
#include "services/session.h"

#include <QPointer>

LoginScreen::LoginScreen(QObject *parent) : QObject(parent) {
    restore();
    // Shown like a failed sign-in: why the last sign-in ended (an expired session).
    m_error = AppScope::instance().session()->endNotice();
    askPasswordStore();
    if (const QString serverKey = AppScope::instance().takeServerToOpen(); !serverKey.isEmpty())
        chooseServer(serverKey);
}

void LoginScreen::askPasswordStore() {
    PasswordVault &vault = AppScope::instance().vault();
    const auto apply = [this, &vault] {
        m_passwordStoreProblem = *vault.storeProblem();
        Q_EMIT passwordStoreProblemChanged();
        if (!m_passwordStoreProblem.isEmpty())
            setRememberPassword(false);
    };
    if (vault.storeProblem()) {
        apply();
        return;
    }
    connect(&vault, &PasswordVault::answered, this, apply);
    vault.askStore();
}

void LoginScreen::setRememberPassword(bool remember) {
    if (remember == m_rememberPassword)
        return;
    m_rememberPassword = remember;
    Q_EMIT rememberPasswordChanged();
}

void LoginScreen::chooseServer(const QString &serverKey) {
    openServer(serverKey);
}

QCoro::Task<> LoginScreen::openServer(QString serverKey) {
    QPointer<LoginScreen> self(this);
    const KnownServer server = [&] {
        for (const KnownServer &known : KnownServers::load()) {
            if (known.key() == serverKey)
                return known;
        }
        return KnownServer{};
    }();
    if (server.endpoint.isEmpty())
        co_return;
    setEndpoint(server.endpoint);
    setMail(server.mail);
    setPassword({});
    setRememberPassword(server.rememberPassword);
    Q_EMIT serverChosen();
    if (!server.rememberPassword)
        co_return;
    const std::optional<QString> password = co_await AppScope::instance().vault().read(serverKey);
    // Signs in only if the operator has not turned to another server meanwhile.
    if (!self || !password || self->m_endpoint != server.endpoint || m_busy)
        co_return;
    setPassword(*password);
    co_await signIn();
}

QString LoginScreen::normalizedPreview() const {
    if (m_endpoint.trimmed().isEmpty())
        return {};
    // Never echo credentials typed into the address; signing in refuses them.
    return QUrl(KorvaneApi::normalizeBase(m_endpoint)).toString(QUrl::RemoveUserInfo);
}

void LoginScreen::setEndpoint(const QString &endpoint) {
    if (endpoint == m_endpoint)
        return;
    m_endpoint = endpoint;
    Q_EMIT endpointChanged();
}

void LoginScreen::setMail(const QString &mail) {
    if (mail == m_mail)
        return;
    m_mail = mail;
    Q_EMIT mailChanged();
}

void LoginScreen::setPassword(const QString &password) {
    if (password == m_password)
        return;
    m_password = password;
    Q_EMIT passwordChanged();
}

void LoginScreen::restore() {
    setEndpoint(Preferences::text(Preferences::endpointKey));
    setMail(Preferences::text(Preferences::mailKey));
}

void LoginScreen::toggleObscured() {
    m_obscured = !m_obscured;
    Q_EMIT obscuredChanged();
}

void LoginScreen::submit() {
    signIn();
}

void LoginScreen::setState(bool busy, const QString &error) {
    m_busy = busy;
    m_error = error;
    Q_EMIT stateChanged();
}

QCoro::Task<> LoginScreen::signIn() {
    QPointer<LoginScreen> self(this);
    setState(true, {});
    // Taken now: the fields may change while the request runs.
    const QString endpoint = m_endpoint;
    const QString mail = m_mail.trimmed();
    const QString password = m_password;
    const bool remember = m_rememberPassword && m_passwordStoreProblem.isEmpty();
    QString failure;
    try {
        co_await AppScope::instance().session()->login(endpoint, mail, password);
        // This screen may be gone by now: the shell replaces it.
        co_await rememberServer(endpoint, mail, password, remember);
    } catch (const KorvaneException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // On success the root view is already replacing this screen. A refused remembered
    // password stays remembered until a typed one succeeds: the field is left for typing.
    if (self) {
        if (!failure.isEmpty() && self->m_rememberPassword)
            self->setPassword({});
        self->setState(false, failure);
    }
}

QCoro::Task<> LoginScreen::rememberServer(QString endpoint, QString mail, QString password,
                                          bool remember) {
    QList<KnownServer> servers =
        KnownServers::signedIn(KnownServers::load(), endpoint, mail, QDateTime::currentDateTime());
    const QString key = servers.front().key();
    const bool wasRemembered = servers.front().rememberPassword;
    KnownServers::save(KnownServers::remembering(servers, key, remember));
    PasswordVault &vault = AppScope::instance().vault();
    try {
        if (remember)
            co_await vault.write(key, password);
        else if (wasRemembered)
            co_await vault.remove(key);
    } catch (const KorvaneException &e) {
        // Signed in all the same; the log says why the password is not kept.
        AppScope::instance().logger()->warn(e.message());
    }
}
