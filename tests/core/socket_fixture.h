#pragma once

// Shared by the socket tests: the real socket.io server in a node process on 127.0.0.1, and
// short reconnection settings for the client.

#include "log_lines.h"
#include "services/app_logger.h"
#include "services/socket_options.h"
#include "sign_in_answer.h"
#include "support/json_text.h"
#include "test_data.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <functional>
#include <signal.h>

using namespace std::chrono_literals;

// Events as [name, arguments...] each, for the server to send. A plain braced list of pairs would
// read as a JSON object.
inline Json eventList(std::initializer_list<Json> events) {
    Json list = Json::array();
    for (const Json &event : events)
        list.push_back(event);
    return list;
}

// Reconnection within a tenth of a second, so that tests see several attempts quickly, and
// every failed attempt logged, so that they can count them in the log.
inline SocketOptions fastSocketOptions() {
    SocketOptions options;
    options.reconnectionDelay = 20ms;
    options.reconnectionDelayMax = 100ms;
    options.connectTimeout = 1000ms;
    options.errorLogInterval = 0ms;
    return options;
}

// The init payload the server must receive for group "grp".
inline Json initPayload(const char *uid) {
    return {{"f", "init"}, {"ke", "grp"}, {"uid", uid}, {"auth", testToken}};
}

// JSON values as their text, for comparisons that also check key order and show what differs.
inline QStringList texts(const QList<Json> &values) {
    QStringList list;
    for (const Json &value : values)
        list << toJsonText(value);
    return list;
}

[[nodiscard]] inline qsizetype socketLogLinesStartingWith(const AppLogger &logger,
                                                          const QString &start) {
    const QStringList lines = logLines(logger);
    return std::count_if(lines.cbegin(), lines.cend(),
                         [&](const QString &line) { return line.startsWith(start); });
}

// How the test starts the server.
struct SocketServerOptions {
    QString path = QStringLiteral("/socket.io");
    int pingInterval = 0; // 0: socket.io's own
    int pingTimeout = 0;
    QString keyFile; // both set: https
    QString certFile;
    Json signIn;                 // answer to the sign-in POST; null: none
    Json onInit = Json::array(); // [[event, args...], ...] sent after each init
    QString refusal;             // set: every namespace connection is refused with it
};

// tests/support/socket_server/server.js in its own node process: options on its command line,
// what it reports read back line by line, commands written to its input.
class SocketServer {
public:
    explicit SocketServer(SocketServerOptions options = {}) : m_options(std::move(options)) {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readReports(); });
    }
    ~SocketServer() { stop(); }

    // Starts the server (on the given port, else a free one) and waits until it listens.
    [[nodiscard]] bool start(quint16 port = 0) {
        QStringList arguments{sourcePath(QStringLiteral("tests/support/socket_server/server.js")),
                              QStringLiteral("--port"),
                              QString::number(port),
                              QStringLiteral("--path"),
                              m_options.path,
                              QStringLiteral("--on-init"),
                              toJsonText(m_options.onInit)};
        if (m_options.pingInterval > 0)
            arguments << QStringLiteral("--ping-interval")
                      << QString::number(m_options.pingInterval) << QStringLiteral("--ping-timeout")
                      << QString::number(m_options.pingTimeout);
        if (!m_options.keyFile.isEmpty())
            arguments << QStringLiteral("--key") << m_options.keyFile << QStringLiteral("--cert")
                      << m_options.certFile;
        if (!m_options.refusal.isEmpty())
            arguments << QStringLiteral("--refuse") << m_options.refusal;
        if (!m_options.signIn.is_null())
            arguments << QStringLiteral("--sign-in") << toJsonText(m_options.signIn);
        m_port = 0;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStandardPaths::findExecutable(QStringLiteral("node")), arguments);
        if (!m_process.waitForStarted(5000))
            return false;
        return QTest::qWaitFor(
                   [this] { return m_port != 0 || m_process.state() != QProcess::Running; },
                   10000) &&
               m_port != 0;
    }

    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        resume();
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Killed without a word to its clients, like a crash; start(port()) brings it back.
    void kill() {
        stop();
        clearReports();
    }
    // Frozen: its connections stay open but nothing is answered, not even a ping.
    void pause() { ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP); }
    void resume() { ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT); }

    // {"emit": [[event, args...], ...]}, {"disconnect": true}, {"drop": true}, {"status": true}
    void command(const Json &command) { m_process.write(toJsonText(command).toUtf8() + '\n'); }
    void emitToAll(std::initializer_list<Json> events) { command({{"emit", eventList(events)}}); }

    [[nodiscard]] quint16 port() const { return m_port; }
    // "http://127.0.0.1:{port}" + the server's own path before "socket.io".
    [[nodiscard]] QString baseUrl() const {
        const QString scheme =
            m_options.keyFile.isEmpty() ? QStringLiteral("http") : QStringLiteral("https");
        QString path = m_options.path;
        path.chop(int(qstrlen("socket.io")));
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_port).arg(path);
    }

    void clearReports() { m_reports.clear(); }
    // The reports since the start (or the last clearReports) that hold the key, in order.
    [[nodiscard]] QList<Json> reportsWith(const char *key) const {
        QList<Json> found;
        for (const Json &report : m_reports)
            if (report.contains(key))
                found << report;
        return found;
    }
    // The arguments of every event the server received under that name.
    [[nodiscard]] QList<Json> received(const char *event) const {
        QList<Json> found;
        for (const Json &report : reportsWith("event"))
            if (report.at("event") == event)
                found << report.at("args");
        return found;
    }
    // Waits for reports until done() holds, waking at each report rather than polling.
    [[nodiscard]] bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000) {
        QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            QSignalSpy output(&m_process, &QProcess::readyReadStandardOutput);
            if (deadline.hasExpired() || !output.wait(int(deadline.remainingTime())))
                return done();
        }
        return true;
    }
    // How many clients the server counts now (asks and waits for the answer); -1 on no answer.
    [[nodiscard]] int clientCount() {
        const qsizetype before = reportsWith("status").size();
        command({{"status", true}});
        if (!waitUntil([&] { return reportsWith("status").size() > before; }))
            return -1;
        return reportsWith("status").last().at("clients").get<int>();
    }

private:
    void readReports() {
        while (m_process.canReadLine()) {
            const auto report = parseJson(m_process.readLine());
            if (!report || !report->is_object())
                continue;
            if (report->contains("listening"))
                m_port = (*report)["listening"].get<quint16>();
            m_reports << *report;
        }
    }

    SocketServerOptions m_options;
    QProcess m_process;
    quint16 m_port = 0;
    QList<Json> m_reports;
};
