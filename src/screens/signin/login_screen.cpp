#include "screens/signin/login_screen.h"

#include "app/app_scope.h"
#include "services/certificate_refused.h"
#include "services/known_servers.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/preferences.h"
#include "services/session.h"

#include <QLocale>
#include <QPointer>
#include <QVariantMap>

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

QString dateText(const QDateTime &time) {
    return QLocale().toString(time.toLocalTime(), QStringLiteral("MMM d, yyyy, HH:mm"));
}

// One fact about a certificate; fingerprints read best in a fixed-pitch font.
QVariantMap row(const char *label, const QString &value, bool fixedPitch = false) {
    return {{QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("value"), value},
            {QStringLiteral("fixedPitch"), fixedPitch}};
}

} // namespace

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
    const KnownServer server = KnownServers::withKey(KnownServers::load(), serverKey);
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
    // The address the sign-in goes to, as typed (its case too), but never echoing credentials
    // typed into it: signing in refuses them.
    return withoutUserInfo(KorvaneApi::normalizeBase(m_endpoint));
}

void LoginScreen::setEndpoint(const QString &endpoint) {
    if (endpoint == m_endpoint)
        return;
    m_endpoint = endpoint;
    Q_EMIT endpointChanged();
    // A certificate is reviewed for the address it came from.
    if (m_review)
        setReview(std::nullopt, false);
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

QString LoginScreen::reviewTitle() const {
    if (!m_review)
        return {};
    return m_review->changed() ? QStringLiteral("Certificate changed")
                               : QStringLiteral("Untrusted certificate");
}

QString LoginScreen::reviewIntro() const {
    if (!m_review)
        return {};
    return m_review->changed()
               ? QStringLiteral("The server presented another certificate than the one you "
                                "trusted. Someone may be intercepting the connection. Nothing "
                                "has been sent to it. Trust the new certificate only if you know "
                                "that the server's certificate was replaced.")
               : QStringLiteral("This computer does not trust the server's certificate. Nothing "
                                "has been sent to it. Trust the certificate only if it is the one "
                                "of your server: compare its fingerprint with the server's.");
}

QVariantList LoginScreen::reviewRows() const {
    if (!m_review)
        return {};
    QStringList reasons = m_review->reasons;
    for (QString &reason : reasons) {
        if (!reason.isEmpty())
            reason[0] = reason[0].toUpper();
    }
    QVariantList rows{row("Server", m_review->endpoint),
                      row("Subject", m_review->subject),
                      row("Issuer", m_review->issuer),
                      row("Valid from", dateText(m_review->validFrom)),
                      row("Valid until", dateText(m_review->validUntil)),
                      row("SHA-256 fingerprint", m_review->fingerprint, true),
                      row("Not trusted because", reasons.join(QStringLiteral("; ")))};
    if (m_review->changed())
        rows.append(row("Trusted fingerprint", m_review->previousFingerprint, true));
    return rows;
}

void LoginScreen::reviewCertificate() {
    if (m_review)
        setReview(m_review, true);
}

void LoginScreen::trustCertificate() {
    if (!m_review)
        return;
    AppScope::instance().session()->trust().trust(*m_review);
    signIn();
}

void LoginScreen::cancelReview() {
    if (m_reviewing)
        setReview(m_review, false);
}

void LoginScreen::setReview(std::optional<CertificateReview> review, bool reviewing) {
    m_review = std::move(review);
    m_reviewing = reviewing;
    Q_EMIT reviewChanged();
}

void LoginScreen::setState(bool busy, const QString &error) {
    m_busy = busy;
    m_error = error;
    Q_EMIT stateChanged();
}

QCoro::Task<> LoginScreen::signIn() {
    QPointer<LoginScreen> self(this);
    setState(true, {});
    setReview(std::nullopt, false);
    // Taken now: the fields may change while the request runs.
    const QString endpoint = m_endpoint;
    const QString mail = m_mail.trimmed();
    const QString password = m_password;
    const bool remember = m_rememberPassword && m_passwordStoreProblem.isEmpty();
    QString failure;
    std::optional<CertificateReview> refused;
    try {
        co_await AppScope::instance().session()->login(endpoint, mail, password);
        // This screen may be gone by now: the shell replaces it.
        co_await rememberServer(endpoint, mail, password, remember);
    } catch (const CertificateRefused &e) {
        failure = e.message();
        refused = e.review();
    } catch (const KorvaneException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // On success the root view is already replacing this screen.
    if (!self)
        co_return;
    // A remembered password the server refuses stays remembered until a typed one succeeds:
    // the field is left for typing.
    if (!failure.isEmpty() && !refused && self->m_rememberPassword)
        self->setPassword({});
    self->setState(false, failure);
    // A first contact is reviewed at once; a changed certificate only when asked, after its
    // error has been read.
    if (refused)
        self->setReview(refused, !refused->changed());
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
