#pragma once

#include "services/certificate_review.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

class QNetworkAccessManager;

// Ordered text pairs: form fields and query parameters travel in the order given.
using TextPairs = QList<QPair<QString, QString>>;

// What came back from one request: either a failure before any HTTP status (refused, unresolved,
// timed out, cut off) or a status with its body.
struct HttpAnswer {
    std::optional<QString> failure; // set when the request failed below HTTP
    // Set when the server's certificate was refused (failure then says why): nothing was sent.
    std::optional<CertificateReview> refusal;
    int status = 0;
    QByteArray body;
};

// Errors below HTTP: the connection could not be made, broke, or was cancelled.
[[nodiscard]] bool isTransportError(QNetworkReply::NetworkError error);

// Encodes pairs as application/x-www-form-urlencoded text (also used for query strings).
[[nodiscard]] QByteArray encodeFormPairs(const TextPairs &pairs);

// Sends one GET or form POST through the shared manager and waits at most timeout in total.
// Never throws for network trouble: the answer says what happened.
[[nodiscard]] QCoro::Task<HttpAnswer> exchange(QNetworkAccessManager &network, QUrl address,
                                               std::optional<QByteArray> formBody,
                                               std::chrono::milliseconds timeout);
