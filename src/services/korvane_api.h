#pragma once

#include "services/http_exchange.h"
#include "support/json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

class AppLogger;
class QNetworkAccessManager;

// How a form POST's answer decides success.
enum class AnswerRule {
    Strict,   // a JSON object whose "ok" is true
    Tolerant, // anything but an object whose "ok" is false
    Data,     // a JSON object, returned to the caller without an "ok" test
};

// The settings of one write operation; every write follows the same steps with its own values.
struct FormPost {
    QString address;     // full address (already holding the token segment)
    TextPairs fields;    // form fields in the order sent
    int timeoutSeconds = 20;
    QString requestLog;  // info line before sending
    QString failureLog;  // error line on network failure ("{failureLog}: {error}"), "" for none
    QString failurePrefix = QStringLiteral("Request failed");
    QString statusSuffix; // after "HTTP {status}"
    AnswerRule rule = AnswerRule::Strict;
    QString badAnswerMessage = QStringLiteral("Unexpected response from server.");
    QString defaultRejection = QStringLiteral("Operation failed");
};

// The client's only door to the server's HTTP API. Holds the sign-in state; every address carries
// the session token as a path segment and nothing else authenticates a request.
class KorvaneApi : public QObject {
    Q_OBJECT
public:
    static constexpr auto machineId = "KorvaneClient";

    KorvaneApi(AppLogger &logger, QNetworkAccessManager &network, QObject *parent = nullptr);

    // Trimmed, with "http://" in front when no scheme is typed, and a final "/"; "" for blank.
    [[nodiscard]] static QString normalizeBase(const QString &endpoint);

    QCoro::Task<void> login(const QString &endpoint, const QString &mail, const QString &password);
    void logout();

    [[nodiscard]] bool isAuthenticated() const;
    [[nodiscard]] std::optional<QString> uid() const;
    [[nodiscard]] const QString &base() const { return m_base; }
    [[nodiscard]] const std::optional<QString> &authToken() const { return m_authToken; }
    [[nodiscard]] const std::optional<QString> &ke() const { return m_ke; }
    [[nodiscard]] const Json &user() const { return m_user; }

    // Authenticated GET of base + token + "/" + path (+ "?" + query when the query is not empty).
    QCoro::Task<Json> getJson(const QString &path, const TextPairs &query = {});

    // How long one second of a time-out lasts; tests shorten it.
    void setTimeoutUnit(std::chrono::milliseconds unit) { m_timeoutUnit = unit; }

    // Address builders. Token and group key are percent-encoded as single segments.
    [[nodiscard]] QString tokenSegment() const;
    [[nodiscard]] QString keSegment() const;
    [[nodiscard]] QString apiBase() const;   // base + token + "/"
    [[nodiscard]] QString adminBase() const; // base + "admin/" + token + "/"
    [[nodiscard]] QString forDisplay(const QString &address) const; // token segment left out

protected:
    // The form POST every write operation follows; returns the decoded answer.
    QCoro::Task<Json> postForm(FormPost post);
    [[nodiscard]] std::chrono::milliseconds timeout(int seconds) const {
        return m_timeoutUnit * seconds;
    }

    AppLogger &m_logger;
    QNetworkAccessManager &m_network;

private:
    std::chrono::milliseconds m_timeoutUnit{1000};
    QString m_base;
    std::optional<QString> m_authToken;
    std::optional<QString> m_ke;
    Json m_user = Json::object();
};
