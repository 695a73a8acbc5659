/*
 * Signs in to the server and carries requests out in its name. login fills the base address,
 * token, group key and user record, and the address builders put these together, so it has to
 * succeed before they give usable addresses. getJson and postForm both go through send, which
 * logs, waits for exchange and turns a network failure or a status other than 200 into a
 * KorvaneException; they then decode the body. login calls exchange itself, because a refused
 * certificate must reach its caller as CertificateRefused.
 */
#include "services/korvane_api.h"

#include "services/app_logger.h"
#include "services/certificate_refused.h"
#include "services/definitions_load.h"
#include "services/korvane_exception.h"
#include "support/address_redaction.h"
#include "support/json_text.h"
#include "support/percent_encoding.h"

#include <QNetworkAccessManager>

// Both references are kept, so the logger and the network manager must outlive this object.
KorvaneApi::KorvaneApi(AppLogger &logger, QNetworkAccessManager &network, QObject *parent)
    : QObject(parent), m_logger(logger), m_network(network) {}

QString KorvaneApi::normalizeBase(const QString &endpoint) {
    QString base = endpoint.trimmed();
    if (base.isEmpty())
        return {};
    const QString lower = base.toLower();
    if (!lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://")))
        base.prepend(QLatin1String("http://"));
    if (!base.endsWith(QLatin1Char('/')))
        base.append(QLatin1Char('/'));
    return base;
}

namespace {

// A sign-in value: the user record's own, else the answer's top level. Blank counts as missing.
std::optional<QString> signInValue(const Json &user, const Json &answer, const char *key) {
    auto value = jsonTextAt(user, key);
    if (!value)
        value = jsonTextAt(answer, key);
    // Empty text becomes an absent value, so login can test for a usable token and key by presence
    // alone.
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

// The parameters are references that may not outlive the first suspension, so all three are read
// before the co_await. Keep it that way when adding steps after it.
QCoro::Task<void> KorvaneApi::login(const QString &endpoint, const QString &mail,
                                    const QString &password) {
    const QString base = normalizeBase(endpoint);
    if (base.isEmpty())
        throw KorvaneException(QStringLiteral("Please enter a server endpoint."));
    // Credentials in the address would reach the log, the preview and the stored endpoint.
    if (!QUrl(base).userInfo().isEmpty())
        throw KorvaneException(QStringLiteral("Remove the user name and password from the server "
                                              "endpoint; sign in with the e-mail and password "
                                              "fields instead."));
    m_base = base;

    const QString address = m_base + QStringLiteral("?json=true");
    m_logger.info(QStringLiteral("POST %1 (login)").arg(address));
    const TextPairs fields{{QStringLiteral("mail"), mail},
                           {QStringLiteral("pass"), password},
                           {QStringLiteral("machineID"), QString::fromLatin1(machineId)}};
    const HttpAnswer answer =
        co_await exchange(m_network, QUrl(address), encodeFormPairs(fields), timeout(20));

    // This comes before the status test because a status has meaning only when the request did not
    // fail below HTTP.
    if (answer.failure) {
        m_logger.error(QStringLiteral("Login network error: %1").arg(*answer.failure));
        // The server was reached, but not trusted: its refusal says so in full.
        if (answer.refusal)
            throw CertificateRefused(*answer.failure, *answer.refusal);
        throw KorvaneException(QStringLiteral("Could not reach server: %1").arg(*answer.failure));
    }
    if (answer.status != 200) {
        m_logger.error(QStringLiteral("Login HTTP %1").arg(answer.status));
        throw KorvaneException(QStringLiteral("Server returned HTTP %1.").arg(answer.status));
    }
    const auto body = parseJson(answer.body);
    if (!body || !body->is_object())
        throw KorvaneException(QStringLiteral("Unexpected response (not JSON). Check the URL."));

    const auto ok = body->find("ok");
    // Only a boolean true counts: "ok": 1 or "ok": "true" ends in the failure path below. The type
    // is checked first because get<bool>() throws on other types.
    if (ok != body->end() && ok->is_boolean() && ok->get<bool>()) {
        const auto userIt = body->find("$user");
        // An empty object stands in for a missing record, so the lookups fall through to the top
        // level and m_user stays an object.
        Json user = (userIt != body->end() && userIt->is_object()) ? *userIt : Json::object();
        // Both values are assigned before they are tested. If one is missing, the throw below
        // leaves isAuthenticated() false, even after an earlier successful sign-in.
        m_authToken = signInValue(user, *body, "auth_token");
        m_ke = signInValue(user, *body, "ke");
        m_user = std::move(user);
        if (!m_authToken || !m_ke)
            throw KorvaneException(QStringLiteral("Login succeeded but no API key was returned."));
        m_logger.info(QStringLiteral("Login OK (ke=%1)").arg(*m_ke));
        co_return;
    }
    const QString message =
        jsonTextAt(*body, "msg").value_or(QStringLiteral("Invalid credentials"));
    m_logger.warn(QStringLiteral("Login failed: %1").arg(message));
    throw KorvaneException(message);
}

// Purely local: no request is sent, and m_base stays. Dropping the definitions load makes the next
// sign-in fetch its own, while callers already waiting hold the old one themselves.
void KorvaneApi::logout() {
    m_authToken.reset();
    m_ke.reset();
    m_user = Json::object();
    m_definitionsLoad.reset();
    m_logger.info(QStringLiteral("Logged out"));
}

bool KorvaneApi::isAuthenticated() const {
    return m_authToken && m_ke && !m_base.isEmpty();
}

std::optional<QString> KorvaneApi::uid() const {
    return jsonTextAt(m_user, "uid");
}

// A missing token is encoded as empty text, not reported as an error; isAuthenticated() tells the
// two apart.
QString KorvaneApi::tokenSegment() const {
    return encodePathSegment(m_authToken.value_or(QString()));
}

QString KorvaneApi::keSegment() const {
    return encodePathSegment(m_ke.value_or(QString()));
}

QString KorvaneApi::apiBase() const {
    return m_base + tokenSegment() + QLatin1Char('/');
}

QString KorvaneApi::adminBase() const {
    return m_base + QStringLiteral("admin/") + tokenSegment() + QLatin1Char('/');
}

// Passes the encoded token, since that is the form in which it stands in the addresses.
QString KorvaneApi::forDisplay(const QString &address) const {
    return addressWithoutToken(address, tokenSegment());
}

// path is read again after the wait, for the bad JSON message, so the caller's string must live
// until the task ends. Awaiting the call in the same expression ensures that, even for a
// temporary.
QCoro::Task<Json> KorvaneApi::getJson(const QString &path, const TextPairs &query) {
    ApiRequest request;
    // path is appended as it is, so the caller must already have encoded its segments; only the
    // query is encoded here.
    request.address = apiBase() + path;
    if (!query.isEmpty())
        request.address += QLatin1Char('?') + QString::fromLatin1(encodeFormPairs(query));
    // The full address holds the token, so it passes through forDisplay; the other log texts use
    // the bare path.
    request.requestLog = QStringLiteral("GET ") + forDisplay(request.address);
    request.failureLog = QStringLiteral("GET ") + path + QStringLiteral(" failed");
    request.statusLog = QStringLiteral("GET ") + path;
    request.statusSuffix = QStringLiteral(" for ") + path;
    auto body = parseJson(co_await send(std::move(request)));
    if (!body)
        throw KorvaneException(QStringLiteral("Bad JSON from ") + path);
    co_return std::move(*body);
}

// Messages are put together by concatenation: an encoded path holds "%2F", which arg() would
// take for a placeholder.
QCoro::Task<QByteArray> KorvaneApi::send(ApiRequest request, std::optional<QByteArray> formBody) {
    m_logger.info(request.requestLog);
    HttpAnswer answer = co_await exchange(m_network, QUrl(request.address), std::move(formBody),
                                          timeout(request.timeoutSeconds));
    if (answer.failure) {
        // An empty log text only drops the error line; the exception is thrown either way.
        if (!request.failureLog.isEmpty())
            m_logger.error(request.failureLog + QStringLiteral(": ") + *answer.failure);
        throw KorvaneException(request.failurePrefix + QStringLiteral(": ") + *answer.failure);
    }
    // Other success codes count as failures too. For getJson, a 404 on path "x" logs "GET x ->
    // HTTP 404" and raises "HTTP 404 for x".
    if (answer.status != 200) {
        const QString status = QStringLiteral("HTTP ") + QString::number(answer.status);
        if (!request.statusLog.isEmpty())
            m_logger.error(request.statusLog + QStringLiteral(" -> ") + status);
        throw KorvaneException(status + request.statusSuffix);
    }
    co_return std::move(answer.body);
}

QCoro::Task<Json> KorvaneApi::postForm(FormPost post) {
    // send receives a copy of the ApiRequest part, so post keeps its rule and messages for use
    // after the wait.
    auto body = parseJson(co_await send(post, encodeFormPairs(post.fields)));
    const bool isObject = body && body->is_object();
    // The default iterator is only a filler: hasOk tests isObject first and so never compares it.
    const auto ok = isObject ? body->find("ok") : Json::iterator{};
    const bool hasOk = isObject && ok != body->end() && ok->is_boolean();
    // Reads *body, so it may be called only where the body is known to be an object. Both uses
    // below meet this: one follows the isObject test, the other needs hasOk.
    auto rejection = [&] {
        return KorvaneException(jsonTextAt(*body, "msg").value_or(post.defaultRejection));
    };

    // An answer of {"ok": false, "msg": "x"} raises "x" under Strict and Tolerant but is returned
    // under Data. An object without "ok" fails Strict alone, and a body that is not JSON passes
    // Tolerant alone.
    switch (post.rule) {
    case AnswerRule::Strict:
        if (!isObject)
            throw KorvaneException(post.badAnswerMessage);
        if (!(hasOk && ok->get<bool>()))
            throw rejection();
        break;
    case AnswerRule::Tolerant:
        if (hasOk && !ok->get<bool>())
            throw rejection();
        break;
    case AnswerRule::Data:
        if (!isObject)
            throw KorvaneException(post.badAnswerMessage);
        break;
    }
    // A Tolerant success whose body was an array, a plain value or unreadable yields a null Json,
    // so callers must not expect an object.
    co_return isObject ? std::move(*body) : Json();
}
