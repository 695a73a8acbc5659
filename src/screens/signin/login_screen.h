#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The sign-in form: server address, e-mail and password. Signs in through the session and
// remembers the server with its e-mail address after a successful sign-in; the password only
// when the operator asks, and then only in the desktop's secret store.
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

private:
    QCoro::Task<> signIn();
    void askPasswordStore();
    QCoro::Task<> openServer(QString serverKey);
    // After a sign-in: the server first in the list; its password kept or forgotten. Touches
    // nothing of the screen, which may be gone.
    static QCoro::Task<> rememberServer(QString endpoint, QString mail, QString password,
                                        bool remember);
    void setState(bool busy, const QString &error);

    QString m_endpoint;
    QString m_mail;
    QString m_password;
    bool m_obscured = true;
    bool m_rememberPassword = false;
    QString m_passwordStoreProblem = QStringLiteral("Looking for the desktop's secret store…");
    bool m_busy = false;
    QString m_error;
};
