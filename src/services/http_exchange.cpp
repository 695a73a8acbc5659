/*
 * Sends one GET or form POST and turns its outcome into an HttpAnswer. The coroutine waits for the
 * reply to finish, while a timer aborts a reply that takes too long. A timeout or transport error
 * fills in the failure text; otherwise the status and body are returned, whatever the status says.
 */
#include "services/http_exchange.h"

#include "services/certificate_trust.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

QByteArray encodeFormPairs(const TextPairs &pairs) {
    QByteArray encoded;
    for (const auto &[name, value] : pairs) {
        if (!encoded.isEmpty())
            encoded += '&';
        // Names and values are encoded separately, so that only the separators stay bare: "a b"
        // with "c&d" becomes "a%20b=c%26d".
        encoded += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return encoded;
}

bool isTransportError(QNetworkReply::NetworkError error) {
    // Qt numbers connection and proxy errors below ContentAccessDenied and HTTP error statuses
    // from there on, so a 404 is no transport error and its body still reaches the caller.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

QCoro::Task<HttpAnswer> exchange(QNetworkAccessManager &network, QUrl address,
                                 std::optional<QByteArray> formBody,
                                 std::chrono::milliseconds timeout) {
    QNetworkRequest request(address);
    // Redirects stay on the server the user chose; the token is part of every path.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    // Deletes the reply through the event loop on each way out of the coroutine, early returns
    // included.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        nullptr, [](QNetworkReply *r) { r->deleteLater(); });
    if (formBody) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply.reset(network.post(request, *formBody));
    } else {
        reply.reset(network.get(request));
    }

    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        timedOut = true;
        // Aborting finishes the reply, which resumes the wait below.
        r->abort();
    });
    timer.start(timeout);
    co_await qCoro(reply.get()).waitForFinished();
    timer.stop();

    HttpAnswer answer;
    // Checked before the reply's error, because an aborted reply also reports a transport error
    // and would hide the timeout.
    if (timedOut) {
        answer.failure = QStringLiteral("the server did not answer in time");
        co_return answer;
    }
    if (isTransportError(reply->error())) {
        // A handshake ended over its certificate arrives as a transport error; the review attached
        // to the reply tells it apart and supplies a clearer text.
        answer.refusal = CertificateTrust::refusalOf(*reply);
        answer.failure = answer.refusal ? answer.refusal->message() : reply->errorString();
        co_return answer;
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    co_return answer;
}
