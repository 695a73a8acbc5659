#pragma once

#include "services/certificate_review.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The sign-in form: server address, e-mail and password. Signs in through the session and
// remembers the server with its e-mail address after a successful sign-in; the password only
// when the operator asks, and then only in the desktop's secret store. When the server's
// certificate is not trusted nothing is sent: the operator reviews the certificate (at once on
// first contact, on request when it changed) and may trust it, which signs in again.
class LoginScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString endpoint READ endpoint WRITE setEndpoint NOTIFY endpointChanged)
    Q_PROPERTY(QString mail READ mail WRITE setMail NOTIFY mailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool obscured READ obscured NOTIFY obscuredChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString normalizedPreview READ normalizedPreview NOTIFY endpointChanged)
    Q_PROPERTY(bool rememberPassword READ rememberPassword WRITE setRememberPassword NOTIFY
                   rememberPasswordChanged)
    // "" when passwords can be remembered; otherwise why not.
    Q_PROPERTY(
        QString passwordStoreProblem READ passwordStoreProblem NOTIFY passwordStoreProblemChanged)
    Q_PROPERTY(bool canReview READ canReview NOTIFY reviewChanged)
    Q_PROPERTY(bool reviewing READ reviewing NOTIFY reviewChanged)
    Q_PROPERTY(QString reviewTitle READ reviewTitle NOTIFY reviewChanged)
    Q_PROPERTY(QString reviewIntro READ reviewIntro NOTIFY reviewChanged)
    // {label, value} for each fact about the certificate, in the order shown.
    Q_PROPERTY(QVariantList reviewRows READ reviewRows NOTIFY reviewChanged)
public:
    explicit LoginScreen(QObject *parent = nullptr);

    [[nodiscard]] QString endpoint() const { return m_endpoint; }
    [[nodiscard]] QString mail() const { return m_mail; }
    [[nodiscard]] QString password() const { return m_password; }
    [[nodiscard]] bool obscured() const { return m_obscured; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString error() const { return m_error; } // "" when there is none
    [[nodiscard]] QString normalizedPreview() const;
    [[nodiscard]] bool rememberPassword() const { return m_rememberPassword; }
    [[nodiscard]] QString passwordStoreProblem() const { return m_passwordStoreProblem; }
    // The last sign-in met a certificate that is not trusted.
    [[nodiscard]] bool canReview() const { return m_review.has_value(); }
    [[nodiscard]] bool reviewing() const { return m_reviewing; }
    [[nodiscard]] QString reviewTitle() const;
    [[nodiscard]] QString reviewIntro() const;
    [[nodiscard]] QVariantList reviewRows() const;

    void setEndpoint(const QString &endpoint);
    void setMail(const QString &mail);
    void setPassword(const QString &password);
    void setRememberPassword(bool remember);

public Q_SLOTS:
    void restore();
    void submit();
    void toggleObscured();
    // Fills the form with a known server; with a remembered password, signs in at once.
    void chooseServer(const QString &serverKey);
    void reviewCertificate();
    // Trusts the reviewed certificate for its endpoint and signs in again.
    void trustCertificate();
    void cancelReview();

Q_SIGNALS:
    void endpointChanged();
    void mailChanged();
    void passwordChanged();
    void obscuredChanged();
    void stateChanged();
    void rememberPasswordChanged();
    void passwordStoreProblemChanged();
    // A known server was chosen and the form filled with it.
    void serverChosen();
    void reviewChanged();

private:
    QCoro::Task<> signIn();
    void askPasswordStore();
    QCoro::Task<> openServer(QString serverKey);
    // After a sign-in: the server first in the list; its password kept or forgotten. Touches
    // nothing of the screen, which may be gone.
    static QCoro::Task<> rememberServer(QString endpoint, QString mail, QString password,
                                        bool remember);
    void setState(bool busy, const QString &error);
    void setReview(std::optional<CertificateReview> review, bool reviewing);

    QString m_endpoint;
    QString m_mail;
    QString m_password;
    bool m_obscured = true;
    bool m_rememberPassword = false;
    QString m_passwordStoreProblem = QStringLiteral("Looking for the desktop's secret store…");
    bool m_busy = false;
    QString m_error;
    std::optional<CertificateReview> m_review;
    bool m_reviewing = false;
};
