#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <memory>

// One answer as a test scripts it.
struct ScriptedResponse {
    enum class Mode {
        Complete,     // status, headers and the whole body
        CloseMidBody, // announces the full length, sends half the body, then closes
        NoAnswer,     // reads the request and never answers
    };

    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;
    Mode mode = Mode::Complete;

    static ScriptedResponse json(const QByteArray &body, int status = 200) {
        ScriptedResponse response;
        response.status = status;
        response.body = body;
        return response;
    }
    static ScriptedResponse text(const QByteArray &body, const QByteArray &type, int status = 200) {
        ScriptedResponse response;
        response.status = status;
        response.body = body;
        response.contentType = type;
        return response;
    }
};

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray target; // the raw request target: path and query, still percent-encoded
    QByteArray path;   // target before "?"
    QByteArray query;  // target after "?", "" when none
    bool hasQuery = false;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;

    [[nodiscard]] QByteArray header(const QByteArray &lowerName) const;
    [[nodiscard]] bool hasHeader(const QByteArray &lowerName) const;
    // The body (or query) as ordered form pairs, decoded.
    [[nodiscard]] QList<QPair<QString, QString>> formFields() const;
    [[nodiscard]] QList<QPair<QString, QString>> queryItems() const;
};

// A loopback HTTP/1.1 server for tests, over TLS when made with a TLS configuration. Answers by
// route (exact path), else by the handler, else with the default answer; records every request
// it receives (a TLS handshake alone records nothing).
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest &)>;

    explicit TestHttpServer(QObject *parent = nullptr);
    // On `port` when given (taking over a stopped server's address), else on a free one.
    explicit TestHttpServer(const QSslConfiguration &tls, quint16 port = 0,
                            QObject *parent = nullptr);

    [[nodiscard]] quint16 port() const { return m_server->serverPort(); }
    [[nodiscard]] QString baseUrl() const; // "http://127.0.0.1:{port}/" or "https://…"
    // Later connections present this certificate instead (an impostor on the same address).
    void setTls(const QSslConfiguration &tls);

    void respond(const ScriptedResponse &response) { m_default = response; }
    void route(const QByteArray &path, const ScriptedResponse &response) {
        m_routes[path] = response;
    }
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void reset();

    [[nodiscard]] const QList<RecordedRequest> &requests() const { return m_requests; }
    // TLS handshakes begun, whether or not a request followed.
    [[nodiscard]] int handshakes() const { return m_handshakes; }
    [[nodiscard]] RecordedRequest lastRequest() const;
    void clearRequests() { m_requests.clear(); }

    // Waits until count requests have arrived (or the time is up).
    bool waitForRequests(qsizetype count, int timeoutMs = 5000);

Q_SIGNALS:
    void requestReceived();

private:
    void onNewConnection();
    void answer(class QTcpSocket *socket, const RecordedRequest &request);

    std::unique_ptr<QTcpServer> m_server;
    QMap<QByteArray, ScriptedResponse> m_routes;
    Handler m_handler;
    ScriptedResponse m_default;
    QList<RecordedRequest> m_requests;
    int m_handshakes = 0;
};
