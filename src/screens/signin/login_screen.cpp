#include "screens/signin/login_screen.h"

#include "app/app_scope.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/preferences.h"
#include "services/session.h"

#include <QPointer>

namespace {

// The address without the user name and password typed before its host, if any; the rest
// exactly as typed. `address` has a scheme (a normalised base).
QString withoutUserInfo(const QString &address) {
    const qsizetype hostStart = address.indexOf(QLatin1String("://")) + 3;
    qsizetype authorityEnd = address.size();
    for (const QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        if (const qsizetype at = address.indexOf(end, hostStart); at >= 0)
            authorityEnd = std::min(authorityEnd, at);
    }
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    return at < hostStart ? address : address.left(hostStart) + address.mid(at + 1);
}

} // namespace

LoginScreen::LoginScreen(QObject *parent) : QObject(parent) {
    restore();
    // Shown like a failed sign-in: why the last sign-in ended (an expired session).
    m_error = AppScope::instance().session()->endNotice();
}

QString LoginScreen::normalizedPreview() const {
    if (m_endpoint.trimmed().isEmpty())
        return {};
    // The address the sign-in goes to, as typed (its case too), but never echoing credentials
    // typed into it: signing in refuses them.
    return withoutUserInfo(KorvaneApi::normalizeBase(m_endpoint));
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
    QString failure;
    try {
        co_await AppScope::instance().session()->login(endpoint, mail, password);
        Preferences::setText(Preferences::endpointKey, endpoint.trimmed());
        Preferences::setText(Preferences::mailKey, mail);
    } catch (const KorvaneException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // On success the root view is already replacing this screen.
    if (self)
        self->setState(false, failure);
}
