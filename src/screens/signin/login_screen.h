/*
 * Declares the state behind the sign-in form. The constructor fills the address and e-mail through
 * restore, then takes the session's end notice as the first error. submit starts signIn, which
 * reports its start and its end through setState.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The sign-in form: server address, e-mail and password. Signs in through the session and
// remembers the address and e-mail (never the password) after a successful sign-in.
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
public:
    explicit LoginScreen(QObject *parent = nullptr);

    [[nodiscard]] QString endpoint() const { return m_endpoint; }
    [[nodiscard]] QString mail() const { return m_mail; }
    [[nodiscard]] QString password() const { return m_password; }
    [[nodiscard]] bool obscured() const { return m_obscured; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString error() const { return m_error; } // "" when there is none
    // Empty for a blank address; otherwise the normalized address with any user name and password
    // removed.
    [[nodiscard]] QString normalizedPreview() const;

    void setEndpoint(const QString &endpoint);
    void setMail(const QString &mail);
    void setPassword(const QString &password);

public Q_SLOTS:
    // Overwrites the address and e-mail with the stored ones; the password is left alone.
    void restore();
    void submit();
    void toggleObscured();

Q_SIGNALS:
    void endpointChanged();
    void mailChanged();
    void passwordChanged();
    void obscuredChanged();
    void stateChanged();

private:
    // Works on copies of the fields, because they can be edited while the request runs, and checks
    // that this object still exists before touching it again.
    QCoro::Task<> signIn();
    // Sets both before the one signal they share, so a binding never sees the new busy flag with
    // the old error.
    void setState(bool busy, const QString &error);

    QString m_endpoint;
    QString m_mail;
    QString m_password;
    bool m_obscured = true;
    bool m_busy = false;
    QString m_error;
};
